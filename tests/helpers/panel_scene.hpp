// Scenes for testing panel scripts: one object carrying the script, one child panel per field,
// and readers for which panels are on and how they were written.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "helpers/test_engine.hpp"

namespace soma::testing {

// The object that carries the script under test.
inline constexpr const char* kCarrier = "Screen";

struct PanelSceneSetup {
    std::string class_name = {};
    std::vector<std::string> fields = {};  // panel fields, one child each
    std::function<bool(size_t)> saved = [](size_t) { return true; };  // each panel's saved flag
    std::vector<std::string> empty = {};  // fields left unassigned
    bool carrier_active = true;
};

// The scene text: object "Screen" with the script, children named after the fields.
inline std::string panel_scene(const PanelSceneSetup& setup) {
    nlohmann::json fields = nlohmann::json::object();
    nlohmann::json children = nlohmann::json::array();
    for (size_t i = 0; i < setup.fields.size(); ++i) {
        const std::string& name = setup.fields[i];
        children.push_back({{"name", name}, {"active", setup.saved(i)}});
        if (std::find(setup.empty.begin(), setup.empty.end(), name) == setup.empty.end())
            fields[name] = std::string(kCarrier) + "/" + name;
    }
    nlohmann::json carrier = {{"name", kCarrier},
                              {"active", setup.carrier_active},
                              {"scripts", {{{"class", setup.class_name}, {"fields", fields}}}},
                              {"children", children}};
    return nlohmann::json{{"objects", {carrier}}}.dump(1);
}

// The panel object named `field`.
inline std::shared_ptr<SceneObject> panel(const TestEngine& t, const std::string& field) {
    return t.object(std::string(kCarrier) + "/" + field);
}

// The fields whose panel's own flag is on, in field order.
inline std::vector<std::string> panels_on(const TestEngine& t, const std::vector<std::string>& fields) {
    std::vector<std::string> on;
    for (const auto& field : fields)
        if (panel(t, field)->active_self()) on.push_back(field);
    return on;
}

// Each panel's write count, in field order.
inline std::vector<int> write_counts(const TestEngine& t, const std::vector<std::string>& fields) {
    std::vector<int> counts;
    for (const auto& field : fields) counts.push_back(panel(t, field)->active_writes());
    return counts;
}

// True when the panels' last writes came in field order (panels never written are skipped).
inline bool written_in_order(const TestEngine& t, const std::vector<std::string>& fields) {
    std::uint64_t last = 0;
    for (const auto& field : fields) {
        auto object = panel(t, field);
        if (object->active_writes() == 0) continue;
        if (object->last_write_stamp() <= last) return false;
        last = object->last_write_stamp();
    }
    return true;
}

// `counts` with `by` added to the first `prefix` entries (all when prefix is npos).
inline std::vector<int> plus(std::vector<int> counts, int by, size_t prefix = std::string::npos) {
    for (size_t i = 0; i < counts.size() && i < prefix; ++i) counts[i] += by;
    return counts;
}

}  // namespace soma::testing
