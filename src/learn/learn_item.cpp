/*
 * Builds the catalogue behind search and practice from two sources: the routes file says which
 * items exist and how to reach them, and the content table supplies their wording. load_catalogue
 * reads the file, and parse_catalogue checks it item by item and then derives the list of systems.
 * What is found wrong is collected as text in problems: an unusable file leaves the catalogue
 * empty, a bad item is left out alone.
 */
#include "learn/learn_item.hpp"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "platform/content_table.hpp"
#include "platform/json_text.hpp"
#include "platform/safe_file.hpp"

namespace soma::learn {

namespace {

using nlohmann::json;

// The file is {"soma-routes": 1, "items": [ITEM, ...]}, written by the scene generator.
constexpr const char* kRoutesMarker = "soma-routes";
constexpr int kRoutesVersion = 1;
// 8 MiB, that is 8388608 bytes.
constexpr std::size_t kMaxRoutesBytes = 8 << 20;
constexpr std::size_t kMaxTaps = 16;
constexpr std::size_t kMaxPartName = 128;

// Serves both directions: read_item looks up the kind by name, kind_name the name by kind. A new
// kind needs a row here and a larger array size.
constexpr std::array<std::pair<ItemKind, const char*>, 5> kKinds{{{ItemKind::Description, "description"},
                                                                   {ItemKind::Label, "label"},
                                                                   {ItemKind::Disease, "disease"},
                                                                   {ItemKind::Screen, "screen"},
                                                                   {ItemKind::System, "system"}}};

// A missing entry becomes empty text, and the caller decides whether that matters.
std::string text_of(const ContentTable& content, const std::string& key) { return content.find(key).value_or(""); }

// Reads one item; returns "" or what is wrong with it.
std::string read_item(const json& entry, const ContentTable& content, LearnItem& item) {
    if (!entry.is_object()) return "is not an object";
    // Presence is tested first because indexing a constant JSON object with an absent key is not
    // allowed.
    for (const char* field : {"key", "kind", "system"})
        if (!entry.contains(field) || !entry[field].is_string()) return std::string("has no text '") + field + "'";
    item.key = entry["key"].get<std::string>();
    auto kind = std::find_if(kKinds.begin(), kKinds.end(), [&](const auto& k) { return entry["kind"] == k.second; });
    if (kind == kKinds.end()) return "has an unknown kind " + entry["kind"].dump();
    item.kind = kind->first;
    item.system = entry["system"].get<std::string>();
    // Compared as 64-bit before narrowing to int: 4294967297 would otherwise turn into 1 and pass.
    // Both 0 and 1000 are accepted.
    if (!entry.contains("scene") || !entry["scene"].is_number_integer() || entry["scene"].get<std::int64_t>() < 0 ||
        entry["scene"].get<std::int64_t>() > 1000)
        return "has no scene index";
    item.scene = entry["scene"].get<int>();
    // The key is optional and an absent one means no taps; a value of another type comes back as
    // it is and is refused next.
    const json taps = entry.value("taps", json::array());
    if (!taps.is_array() || taps.size() > kMaxTaps) return "has no list of taps";
    for (const auto& tap : taps) {
        if (!tap.is_string()) return "has a tap that is not a path";
        item.taps.push_back(tap.get<std::string>());
    }
    if (entry.contains("part")) {
        if (!entry["part"].is_string() || entry["part"].get_ref<const std::string&>().empty() ||
            entry["part"].get_ref<const std::string&>().size() > kMaxPartName)
            return "has a part that is not a part name";
        item.part = entry["part"].get<std::string>();
    }
    item.title = text_of(content, item.key + ".title");
    // A system's longer text is stored under ".intro", that of the other kinds under ".text".
    item.text = text_of(content, item.key + (item.kind == ItemKind::System ? ".intro" : ".text"));
    item.latin = content.latin().term(item.key).value_or("");
    // Only the title is compulsory; the text and the Latin term may stay empty.
    if (item.title.empty()) return "has no title in the string table";
    return "";
}

}  // namespace

const std::string& LearnCatalogue::system_name(const std::string& system) const {
    for (size_t i = 0; i < systems.size(); ++i)
        if (systems[i] == system) return system_names[i];
    // Returns the argument itself for an unknown system, so the result lives only as long as the
    // caller's string; do not keep it after passing a temporary.
    return system;
}

LearnCatalogue load_catalogue(const std::filesystem::path& routes_file, const ContentTable& content) {
    FileRead read = read_regular_file(routes_file, kMaxRoutesBytes);
    if (!read.ok()) {
        LearnCatalogue catalogue;
        catalogue.problems.push_back(routes_file.string() + ": " + (read.status == FileRead::Status::Missing ? "is missing" : read.problem) +
                                     "; search and practice have nothing to offer");
        return catalogue;
    }
    return parse_catalogue(read.text, routes_file.string(), content);
}

LearnCatalogue parse_catalogue(std::string_view text, const std::string& name, const ContentTable& content) {
    LearnCatalogue catalogue;
    json doc;
    std::string problem = read_versioned_json(text, kRoutesMarker, kRoutesVersion, "a routes file", doc);
    if (problem.empty() && (!doc.contains("items") || !doc["items"].is_array())) problem = "is not a routes file of this version";
    if (!problem.empty()) {
        catalogue.problems.push_back(name + ": " + problem);
        return catalogue;
    }
    const auto& items = doc["items"];
    for (size_t i = 0; i < items.size(); ++i) {
        LearnItem item;
        // On failure the item may be half filled, so it is dropped; the message gives its position
        // in the file.
        std::string problem = read_item(items[i], content, item);
        if (!problem.empty()) {
            catalogue.problems.push_back(name + ": items[" + std::to_string(i) + "] " + problem);
            continue;
        }
        catalogue.items.push_back(std::move(item));
    }
    // The systems in the order of their scenes, as the home screen lists them.
    std::vector<std::pair<int, std::string>> systems;
    // Only accepted items count, and the first item of a system supplies the scene that orders it.
    for (const auto& item : catalogue.items)
        if (std::none_of(systems.begin(), systems.end(), [&](const auto& s) { return s.second == item.system; }))
            systems.emplace_back(item.scene, item.system);
    // Pairs sort by scene first and by system name on a tie.
    std::sort(systems.begin(), systems.end());
    for (const auto& [scene, system] : systems) {
        // Both lists grow together, because system_name pairs them by index.
        catalogue.systems.push_back(system);
        catalogue.system_names.push_back(content.find("home.system." + system + ".caption").value_or(system));
    }
    return catalogue;
}

const char* kind_name(ItemKind kind) {
    for (const auto& [k, name] : kKinds)
        if (k == kind) return name;
    // Reached only by a value that has no row in kKinds.
    return "?";
}

}  // namespace soma::learn
