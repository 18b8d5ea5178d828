// The session commands of the viewing services.
#include "player/session_runner.hpp"

namespace soma {

void add_viewing_commands(SessionCommands&) {}

}  // namespace soma
