// LearnItem: one thing a learner can find and practise (a description, a label, a disease,
// a screen or a system), with its texts and the taps that open it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace soma {
class ContentTable;
}

namespace soma::learn {

// What kind of structure an item is; distractors are drawn from the same kind.
enum class ItemKind { Description, Label, Disease, Screen, System };

struct LearnItem {
    std::string key;                // content key stem, "organs.HeartButtonManager.4"
    ItemKind kind = ItemKind::Description;
    std::string system;             // "heart"
    int scene = 0;                  // build index of the system's scene
    std::vector<std::string> taps;  // button paths to tap, in order, after the scene loads
    std::string title;              // the texts as the learner reads them: KEY.title,
    std::string text;               // and KEY.text (KEY.intro for a system)
    std::string latin;              // the structure's Latin term ("ventriculus sinister"), or ""
    std::string part;               // the part of its system's model it names ("left_ventricle"), or ""
};

// The items of every system and their display names.
struct LearnCatalogue {
    std::vector<LearnItem> items;
    std::vector<std::string> systems;       // in scene order
    std::vector<std::string> system_names;  // "Heart", from the string table
    std::vector<std::string> problems;      // one line each, naming the file and the place

    // The learner's name of `system` ("Heart"); the system id when the table has none.
    const std::string& system_name(const std::string& system) const;
};

// The routes file beside the scenes: where each item shows.
inline constexpr const char* kRoutesFileName = "content-routes.json";

// Reads `routes_file` and resolves each item's texts in `content`. A missing or bad file, or
// an item without a title text, is reported in problems() and left out.
LearnCatalogue load_catalogue(const std::filesystem::path& routes_file, const ContentTable& content);
// The same from the file's text; `name` names it in the problems.
LearnCatalogue parse_catalogue(std::string_view text, const std::string& name, const ContentTable& content);

// "description", "label", ... and back.
const char* kind_name(ItemKind kind);

}  // namespace soma::learn
