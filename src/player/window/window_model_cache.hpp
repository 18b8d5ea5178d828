// The triangle models of Mesh components, read from their OBJ files once each; a model that
// is empty, missing or unreadable is drawn as a box.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/assets.hpp"
#include "platform/log.hpp"
#include "player/window/window_model.hpp"

namespace soma {

// One part of a model made of named parts, as the window draws it.
struct PartTriangles {
    std::string name;
    TriangleModel triangles;
};

class ModelCache {
public:
    ModelCache(AssetStore& assets, DebugLog& log) : assets_(assets), log_(log) {}

    // The model at asset path `path`; an empty path gives the unit box, and a file that cannot
    // be read gives the unit box after one error line naming it.
    const TriangleModel& model(const std::string& path);
    // Whether `model` is the stand-in box.
    bool is_box(const TriangleModel& model) const { return &model == &box_; }
    // The parts of the .glb model at `path` as triangle models, in the model's part order;
    // empty when it is no model of parts or cannot be read (model() reports that).
    const std::vector<PartTriangles>& parts(const std::string& path);

private:
    AssetStore& assets_;
    DebugLog& log_;
    TriangleModel box_ = unit_box();
    std::map<std::string, TriangleModel> models_;
    std::map<std::string, std::vector<PartTriangles>> parts_;
};

}  // namespace soma
