#include "player/window/window_model_cache.hpp"

#include <fstream>
#include <sstream>

namespace soma {

const TriangleModel& ModelCache::model(const std::string& path) {
    if (path.empty()) return box_;
    if (auto found = models_.find(path); found != models_.end()) return found->second.empty() ? box_ : found->second;
    TriangleModel& loaded = models_[path];  // a failure is remembered too, so it is reported once
    try {
        std::ifstream file(assets_.resolve(path), std::ios::binary);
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

}  // namespace soma
