// The session commands of the java services.
#include "player/session_runner.hpp"

namespace soma {

void add_java_commands(SessionCommands&) {}

}  // namespace soma
