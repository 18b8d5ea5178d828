// Content checks of the lint: every language has every English text, and every named structure
// has its Latin term.
#pragma once

#include <filesystem>
#include <string>

#include "lint/lint.hpp"

namespace soma {

// The word that marks `text` as not yet written ("todo", "lorem ipsum", ...), or "".
std::string placeholder_in(const std::string& text);

// Reports, for every language folder of `content_dir` (en, es, ...): a text that is empty or a
// placeholder, and for every language but English each English key it lacks (the learner
// reads English there: `missing` says at which level) and each key English does not have (a
// warning).
void lint_languages(const std::filesystem::path& content_dir, LintReport& report,
                    LintFinding::Level missing = LintFinding::Level::Error);

// Reports every label and description title of content/en without an entry in content/latin
// (an error), a label whose entry is null, bad Latin files, and entries that match no title.
void lint_latin_terms(const std::filesystem::path& content_dir, LintReport& report);

}  // namespace soma
