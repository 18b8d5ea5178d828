/*
 * Registers one handler per row of kLanguageOptions, each handing its language code to the engine.
 */
#include "shell/language_choice.hpp"

#include "platform/engine.hpp"
#include "platform/script_registry.hpp"

namespace soma {

void LanguageChoice::choose(const std::string& code) { engine().set_language(code); }

void LanguageChoice::describe(ScriptRegistry& registry) {
    auto builder = registry.add<LanguageChoice>("LanguageChoice");
    // Each callback owns a copy of its code, so "Spanish" always passes "es".
    for (const auto& option : kLanguageOptions)
        builder.handler(option.handler, std::function<void(LanguageChoice&)>([code = std::string(option.code)](LanguageChoice& self) { self.choose(code); }));
}

}  // namespace soma
