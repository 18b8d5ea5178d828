/*
 * Loads triangle models on first request and keeps them by path, so later calls cost one map
 * lookup. `model` flattens a file into a single triangle list, while `parts` keeps the parts of a
 * .glb separate in a map of its own. The returned references survive later loads, since std::map
 * does not move its elements.
 */
#include "player/window/window_model_cache.hpp"

#include <fstream>
#include <sstream>

#include "platform/model.hpp"

namespace soma {

const TriangleModel& ModelCache::model(const std::string& path) {
    // Hand out box_ itself, not a copy: is_box compares addresses.
    if (path.empty()) return box_;
    if (auto found = models_.find(path); found != models_.end()) return found->second.empty() ? box_ : found->second;
    TriangleModel& loaded = models_[path];  // a failure is remembered too, so it is reported once
    try {
        // The length test comes first because size() - 4 would wrap around on a shorter path and
        // make compare throw std::out_of_range.
        if (path.size() > 4 && path.compare(path.size() - 4, 4, ".glb") == 0) {
            // A model of named parts: its parts' triangles, drawn as one.
            for (const auto& part : assets_.model(path)->parts)
                for (std::uint32_t i : part.indices) loaded.vertices.push_back({part.positions[i], part.normals[i]});
            return loaded.empty() ? box_ : loaded;
        }
        std::ifstream file(assets_.resolve(path), std::ios::binary);
        // Caught below, so this failure is logged and ends in the box.
        if (!file) throw AssetError("cannot open the file");
        std::stringstream text;
        text << file.rdbuf();
        int bad_faces = 0;
        loaded = parse_obj(text.str(), &bad_faces);
        if (bad_faces > 0) log_.error("model " + path + ": " + std::to_string(bad_faces) + " faces name missing vertices");
        if (loaded.empty()) log_.error("model " + path + ": no triangles; drawing a box");
    } catch (const AssetError& error) {
        log_.error("model " + path + ": " + error.what() + "; drawing a box");
    }
    return loaded.empty() ? box_ : loaded;
}

const std::vector<PartTriangles>& ModelCache::parts(const std::string& path) {
    if (auto found = parts_.find(path); found != parts_.end()) return found->second;
    // The entry exists before loading, so a failed path stays empty and is not tried again.
    std::vector<PartTriangles>& list = parts_[path];
    try {
        for (const auto& part : assets_.model(path)->parts) {
            PartTriangles& entry = list.emplace_back(PartTriangles{part.name, {}});
            for (std::uint32_t i : part.indices) entry.triangles.vertices.push_back({part.positions[i], part.normals[i]});
        }
    } catch (const AssetError&) {
        list.clear();  // model() names the fault once
    }
    return list;
}

}  // namespace soma
