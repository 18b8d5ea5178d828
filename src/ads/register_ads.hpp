// Registers the advertising and sharing scripts.
#pragma once

namespace soma {
class ScriptRegistry;
// Admanager and Banner.
void register_ads(ScriptRegistry& registry);
// Share, the Java plugin bridge.
void register_share(ScriptRegistry& registry);
}  // namespace soma
