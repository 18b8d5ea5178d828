// The session commands of the ads services.
#include "player/session_runner.hpp"

namespace soma {

void add_ads_commands(SessionCommands&) {}

}  // namespace soma
