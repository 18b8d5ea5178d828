// The session commands of the home services: `expect pref KEY present|absent`.
#include "player/session/session_runner.hpp"

namespace soma {

void add_home_commands(SessionCommands& table) {
    table.expectations["pref"] = [](SessionRunner& r, const Words& a) {
        if (a.size() != 2 || (a[1] != "present" && a[1] != "absent"))
            throw SessionError("usage: expect pref KEY present|absent");
        bool present = r.engine().prefs().has_key(a[0]);
        if (present != (a[1] == "present"))
            throw ExpectationFailed("preference '" + a[0] + "' is " + (present ? "present" : "absent"));
    };
}

}  // namespace soma
