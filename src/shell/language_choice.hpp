// LanguageChoice: the home screen's language buttons. Each shows the whole app in one language
// at once and keeps the choice in the preferences for the next run.
#pragma once

#include <string>

#include "platform/scene_script.hpp"

namespace soma {

class ScriptRegistry;

// A language the home screen offers, and the handler its button calls.
struct LanguageOption {
    const char* code;     // the folder under content/
    const char* handler;  // "English", "Spanish"
};
inline constexpr LanguageOption kLanguageOptions[] = {{"en", "English"}, {"es", "Spanish"}};

class LanguageChoice : public SceneScript {
public:
    // Shows every text in `code` (one error line, nothing changed, for a language the app lacks).
    void choose(const std::string& code);

    static void describe(ScriptRegistry& registry);
};

}  // namespace soma
