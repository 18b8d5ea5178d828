/*
 * Passes one registry through every group's register function; the order of the calls is the
 * registration order, which the class list in the app's description follows.
 */
#include "app/register_all.hpp"

#include "ads/register_ads.hpp"
#include "labels/register_labels.hpp"
#include "learn/register_learn.hpp"
#include "organs/register_organs.hpp"
#include "platform/script_registry.hpp"
#include "screens/register_screens.hpp"
#include "shell/register_shell.hpp"
#include "viewing/register_viewing.hpp"

namespace soma {

void register_all_scripts(ScriptRegistry& registry) {
    register_shell(registry);
    register_screens(registry);
    register_organs(registry);
    register_labels(registry);
    register_viewing(registry);
    register_ads(registry);
    register_share(registry);
    learn::register_learn(registry);
}

}  // namespace soma
