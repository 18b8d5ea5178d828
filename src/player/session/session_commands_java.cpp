// The session commands of the Java bridge: `expect java "CALL"` reads the calls that the
// recording bridge received, in the text form of docs/java-bridge.md.
#include "platform/java_bridge_recording.hpp"
#include "player/session/session_runner.hpp"

namespace soma {

void add_java_commands(SessionCommands& table) {
    table.expectations["java"] = [](SessionRunner& r, const Words& a) {
        if (a.size() != 1) throw SessionError("usage: expect java \"CALL\"");
        auto* recording = dynamic_cast<RecordingJavaBridge*>(&java_bridge());
        if (!recording) throw SessionError("the Java bridge does not record its calls");
        size_t& cursor = r.cursors["java"];
        auto texts = recording->texts();
        for (size_t i = cursor; i < texts.size(); ++i) {
            if (texts[i] == a[0]) {
                cursor = i + 1;
                return;
            }
        }
        std::string found;
        for (size_t i = cursor; i < texts.size(); ++i) found += "\n    " + texts[i];
        throw ExpectationFailed("no such call since the last match; calls:" + (found.empty() ? std::string(" (none)") : found));
    };
}

}  // namespace soma
