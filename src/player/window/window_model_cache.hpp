// The triangle models of Mesh components, read from their OBJ files once each; a model that
// is empty, missing or unreadable is drawn as a box.
#pragma once

#include <map>
#include <string>

#include "platform/assets.hpp"
#include "platform/log.hpp"
#include "player/window/window_model.hpp"

namespace soma {

class ModelCache {
public:
    ModelCache(AssetStore& assets, DebugLog& log) : assets_(assets), log_(log) {}

    // The model at asset path `path`; an empty path gives the unit box, and a file that cannot
    // be read gives the unit box after one error line naming it.
    const TriangleModel& model(const std::string& path);
    // Whether `model` is the stand-in box.
    bool is_box(const TriangleModel& model) const { return &model == &box_; }

private:
    AssetStore& assets_;
    DebugLog& log_;
    TriangleModel box_ = unit_box();
    std::map<std::string, TriangleModel> models_;
};

}  // namespace soma
