// The lint's checks of models made of named parts: every part a learner can tap names itself,
// and every label of a label menu points at a part of its scene's model.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace soma {

class AssetStore;
class ContentTable;
class SceneObject;
struct Scene;

struct PartFinding {
    const SceneObject* object;  // the object the finding is about
    std::string where;          // appended to the object's place: "/mesh/parts", ""
    std::string message;
};

// The faults of the parts in `scene`: a part of a model the scene does not list (a tap on it
// would name nothing), a part without its title or text in `content`, a part's label or the
// model's card that is no object of the scene, and a panel of a `label_classes` script that
// names no part of a model.
std::vector<PartFinding> check_parts(const Scene& scene, AssetStore& assets, const ContentTable& content,
                                     const std::set<std::string>& label_classes);

}  // namespace soma
