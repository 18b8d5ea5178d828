// Mesh component: what a frontend draws for a 3D object (a model file under assets/models/), and
// for a model made of named parts, which part is highlighted and where a label's pin points.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui_element.hpp"

namespace soma {

// A part of the model that a learner can tap or find from a label, as the scene names it.
struct MeshPart {
    std::string name;   // the part's node name in the model file
    std::string key;    // content key prefix: "<key>.title" names it, "<key>.text" tells of it
    std::string label;  // object path of the label panel that names it, "" when no label does
};

// What every frontend shows of a model's parts, and the state that keeps it; set by the
// engine's part view (part_view.hpp), read by renderers, players and sessions.
struct PartView {
    std::string highlighted;        // the part drawn highlighted, the others dimmed; "" for none
    std::optional<Rect> pin_card;   // when set, a pin on the highlighted part's anchor with a
                                    // leader line from this card (canvas rect) to it
    std::string picked;             // the part the last tap on the model picked; "" for a miss
    float turn_left = 0.0f;         // degrees about world up still to turn to bring a part forward
    std::string label;              // path of the label panel being followed; "" for none
};

struct Mesh {
    std::string model;                               // asset path, e.g. "models/heart.glb"
    std::array<float, 3> color{0.8f, 0.3f, 0.3f};    // linear RGB
    std::vector<MeshPart> parts;                     // empty for a model without named parts
    std::string card;                                // path of the card that names a tapped part
    PartView view;

    // The scene's entry for part `name`, or nullptr.
    const MeshPart* find_part(const std::string& name) const {
        for (const auto& part : parts)
            if (part.name == name) return &part;
        return nullptr;
    }
};

}  // namespace soma
