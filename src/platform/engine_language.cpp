// The engine's texts and their language: read at first use, switched by set_language.
#include "platform/engine.hpp"

#include "platform/content_language.hpp"

namespace soma {

const ContentTable& Engine::content() const {
    if (!content_) {
        // Read here rather than at construction: the preference store reports a damaged file
        // at its first use, which must reach the sinks the frontend attaches after creating us.
        std::string language = config_.language;
        if (language.empty()) {
            auto kept = prefs_.get_string(kLanguagePreference);
            language = kept && is_language_code(*kept) ? *kept : kBaseLanguage;
        }
        content_.emplace();
        content_->load_language(config_.content_dir, language);
    }
    return *content_;
}

bool Engine::set_language(const std::string& language) {
    std::error_code ec;
    if (!is_language_code(language) ||
        (language != kBaseLanguage && !std::filesystem::is_directory(config_.content_dir / language, ec))) {
        log_.error("language '" + language + "': no such language in " + config_.content_dir.string());
        return false;
    }
    ContentTable table;
    table.load_language(config_.content_dir, language);
    for (const auto& problem : table.problems()) log_.error(problem);
    content_ = std::move(table);
    // Every text already on screen was looked up by key when its scene loaded: look it up again.
    for (const auto& object : all_objects()) {
        if (!object->ui || object->ui->text_key.empty()) continue;
        object->ui->text = content_->find(object->ui->text_key).value_or(object->ui->text_key);
    }
    prefs_.set_string(kLanguagePreference, language);
    log_.info("language: " + language);
    return true;
}

}  // namespace soma
