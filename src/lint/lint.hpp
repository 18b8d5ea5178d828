// Scene lint: checks a folder of scene files against the schema, the registered scripts, the
// assets and the string table, and reports each finding with its file and JSON path.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace soma {

class ScriptRegistry;

struct LintFinding {
    enum class Level { Warning, Error };
    Level level;
    std::string file;     // the scene file, or the folder for folder-wide findings
    std::string place;    // JSON pointer, "/objects/3/scripts/0/fields/Sound"; "" for the whole file
    std::string message;
};

struct LintOptions {
    std::filesystem::path scenes_dir = "scenes";
    std::filesystem::path assets_dir = "assets";
    std::filesystem::path content_dir = "content";
    std::string language = "en";
    // The schema; empty takes scene.schema.json beside the scenes (the command passes the data
    // root's when there is none there).
    std::filesystem::path schema;
    // A complete scene set: every catalogue index has its scene and every class is used; it also
    // checks every language's texts and the Latin terms.
    bool whole_set = true;
    // The level of what another language than `language` gets wrong: a text it lacks (the learner
    // reads English there) or a text of its own that does not fit its rect. An error, unless a
    // language is known to be still in the writing.
    LintFinding::Level unfinished_language = LintFinding::Level::Error;
    // Classes whose panel fields are labels that must each name a part of the scene's model.
    std::vector<std::string> label_classes;
};

struct LintReport {
    std::vector<LintFinding> findings;
    int errors() const;
    int warnings() const;
};

// Lints every NN-*.json file of `options.scenes_dir`; never throws on bad files.
LintReport lint_scenes(const ScriptRegistry& registry, const LintOptions& options);

// One line a finding ("error: scenes/03-heart.json: /objects/2: ..."), then a count line.
void print_report(const LintReport& report, std::ostream& out);

}  // namespace soma
