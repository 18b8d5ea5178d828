// How the window shows a model made of named parts: each part in its own shade of the model's
// colour, the highlighted one bright and the rest dimmed, and a label's pin with its leader line.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/ui_element.hpp"

namespace soma {

class Engine;
class Renderer;
struct Mesh;

// The colour part `index` of a model of `color` is drawn in, given what is highlighted:
// parts differ a little in shade so that they read apart; with a highlight, that part is
// lit towards a warm white and every other part fades towards the backdrop.
glm::vec3 part_color(const Mesh& mesh, int index, const std::string& part, glm::vec3 color);

// The point of `card` where a leader line to `target` leaves it: the nearest point of its edge.
glm::vec2 leader_start(const Rect& card, glm::vec2 target);

// Draws, over the meshes and the interface, the pin of every visible model whose part view
// has one: a dotted leader line from the label's card to the part's anchor and a round head there.
void draw_part_pins(Renderer& renderer, Engine& engine);

}  // namespace soma
