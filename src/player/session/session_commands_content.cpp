// The session commands of the texts: `expect text PATH "TEXT"` and `expect language CODE`.
#include "player/session/session_runner.hpp"

namespace soma {

void add_content_commands(SessionCommands& table) {
    table.expectations["text"] = [](SessionRunner& r, const Words& a) {
        if (a.size() != 2) throw SessionError("usage: expect text PATH \"TEXT\"");
        auto object = r.object_at(a[0]);
        // Guards the dereference below, and tells a wrong path apart from a wrong text.
        if (!object->ui) throw SessionError("'" + a[0] + "' shows no text (it has no UI element)");
        // A case-sensitive substring is enough: `Play` passes on an element showing `Play again`.
        if (object->ui->text.find(a[1]) == std::string::npos)
            throw ExpectationFailed("'" + a[0] + "' shows \"" + object->ui->text + "\"");
    };
    table.expectations["language"] = [](SessionRunner& r, const Words& a) {
        if (a.size() != 1) throw SessionError("usage: expect language CODE");
        // The code must match whole, so `en` does not pass for `en-GB`.
        if (r.engine().language() != a[0]) throw ExpectationFailed("the texts are in '" + r.engine().language() + "'");
    };
}

}  // namespace soma
