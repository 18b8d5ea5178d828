// The session commands of the home services.
#include "player/session_runner.hpp"

namespace soma {

void add_home_commands(SessionCommands&) {}

}  // namespace soma
