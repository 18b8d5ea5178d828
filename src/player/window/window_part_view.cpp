/*
 * Chooses the colours of a model's parts and paints the pin that ties a label card to the
 * highlighted part. For each pinned model, the part's anchor is projected to the canvas,
 * `leader_start` picks where the line leaves the card, and the dots and head are painted between
 * the two. Whatever is filled later covers what came before.
 */
#include "player/window/window_part_view.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine.hpp"
#include "platform/mesh.hpp"
#include "platform/part_pick.hpp"
#include "platform/part_view.hpp"
#include "render/renderer.hpp"

namespace soma {
namespace {

const glm::vec3 kHighlight{1.0f, 0.86f, 0.35f};
const glm::vec3 kDimmed{0.16f, 0.17f, 0.2f};
const glm::vec4 kPinInk{0.08f, 0.09f, 0.12f, 0.95f};
const glm::vec4 kPinLight{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kPinHead{1.0f, 0.78f, 0.2f, 1.0f};

void dot(Renderer& renderer, glm::vec2 at, float radius, glm::vec4 color) {
    // A square whose corner radius is half its side comes out as a circle.
    renderer.fill(Rect{at.x - radius, at.y - radius, 2 * radius, 2 * radius}, color, radius);
}

}  // namespace

glm::vec3 part_color(const Mesh& mesh, int index, const std::string& part, glm::vec3 color) {
    // Shades step through five levels by part order: neighbours in a file rarely share one.
    float shade = 0.8f + 0.1f * static_cast<float>(index % 5);
    // Index 4 gives shade 1.2, so a channel of 0.9 would reach 1.08 without this cap; index 7
    // wraps to level 2 and keeps the plain colour.
    glm::vec3 own = glm::min(color * shade, glm::vec3(1.0f));
    const std::string& highlighted = mesh.view.highlighted;
    if (highlighted.empty()) return own;
    if (part == highlighted) return glm::mix(own, kHighlight, 0.65f);
    return glm::mix(own, kDimmed, 0.7f);
}

glm::vec2 leader_start(const Rect& card, glm::vec2 target) {
    glm::vec2 inside(std::clamp(target.x, card.x, card.x + card.width), std::clamp(target.y, card.y, card.y + card.height));
    // Clamping leaves a point unchanged only when it is within the card or on its edge. A target
    // at x 400 beside a card spanning 100 to 300 gives x 300 and returns here.
    if (inside != target) return inside;
    // The target lies on the card: leave from the nearer of its top and bottom edges.
    float top = target.y - card.y, bottom = card.y + card.height - target.y;
    return {target.x, top < bottom ? card.y : card.y + card.height};
}

void draw_part_pins(Renderer& renderer, Engine& engine) {
    for (const auto& model : part_models(engine)) {
        const PartView& view = model->mesh->view;
        if (!view.pin_card || view.highlighted.empty()) continue;
        auto anchor = part_anchor_world(engine, *model, view.highlighted);
        auto point = anchor ? canvas_point(engine, *anchor) : std::nullopt;
        if (!point) continue;
        glm::vec2 start = leader_start(*view.pin_card, *point);
        glm::vec2 way = *point - start;
        float length = glm::length(way);
        // Dots every 9 canvas units, dark with a light core, so the line reads on any colour.
        int dots = static_cast<int>(length / 9.0f);
        // A length of 45 gives 5 steps and so 6 dots, both ends included. Under 9 units there are
        // no steps, and the test on `dots` avoids dividing zero by zero.
        for (int i = 0; i <= dots; ++i) dot(renderer, start + way * (dots ? static_cast<float>(i) / dots : 0.0f), 4.5f, kPinInk);
        for (int i = 0; i <= dots; ++i) dot(renderer, start + way * (dots ? static_cast<float>(i) / dots : 0.0f), 2.5f, kPinLight);
        dot(renderer, start, 7.0f, kPinInk);
        // Largest disc first, so each smaller one leaves a ring of the last visible.
        dot(renderer, *point, 16.0f, kPinInk);
        dot(renderer, *point, 12.0f, kPinLight);
        dot(renderer, *point, 8.0f, kPinHead);
    }
}

}  // namespace soma
