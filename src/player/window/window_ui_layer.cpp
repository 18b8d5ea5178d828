/*
 * Flattens the object trees into one list in drawing order and answers click questions from that
 * same list, so drawing and clicking agree. A recursive walk adds the active UI elements and notes
 * which panels are cards; a second pass marks the cards that cover earlier buttons. Button lookups
 * walk the list from its end, where the topmost item is, while those for the immediate-mode GUI
 * look only at cards. Order and flags are a snapshot, so the list must be rebuilt when the scene
 * changes.
 */
#include "player/window/window_ui_layer.hpp"

#include <algorithm>
#include <array>

#include "platform/engine.hpp"

namespace soma {
namespace {

int order_of(const SceneObject& object) { return object.ui ? object.ui->order : 0; }

bool fills_canvas(const Rect& r) {
    return r.x <= 0.0f && r.y <= 0.0f && r.x + r.width >= kCanvasWidth && r.y + r.height >= kCanvasHeight;
}

void collect(const std::vector<std::shared_ptr<SceneObject>>& siblings, int depth, std::vector<UiLayerItem>& out) {
    // Sorts a copy, so the scene keeps its own child order; an object without a UI element sorts
    // as order 0.
    auto sorted = siblings;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return order_of(*a) < order_of(*b); });
    for (const auto& object : sorted) {
        // An inactive object hides everything below it.
        if (!object->active_self()) continue;
        // Only UI elements add depth: a button in a plain group inside a root panel gets 1, not 2.
        int child_depth = depth;
        if (object->ui) {
            out.push_back({object, depth, object->ui->kind == UiKind::Panel && is_card(*object)});
            child_depth = depth + 1;
        }
        collect(object->children(), child_depth, out);
    }
}

}  // namespace

// Looks at direct children only; a panel with no children is a card too, unless it fills the
// canvas.
bool is_card(const SceneObject& panel) {
    if (!panel.ui || panel.ui->kind != UiKind::Panel || fills_canvas(panel.ui->rect)) return false;
    for (const auto& child : panel.children()) {  // hidden ones too: the layout does not change
        if (child->ui && child->ui->kind == UiKind::Panel) return false;
        // A panel that holds a model is its stage: the model, drawn behind the UI, must show.
        if (child->mesh) return false;
    }
    return true;
}

namespace {

bool within(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// Marks each card drawn over a button that was drawn before it as modal.
void mark_modal_cards(std::vector<UiLayerItem>& items) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i].card) continue;
        const Rect& card = items[i].object->ui->rect;
        // Items drawn earlier are never the card's own children (those follow it).
        for (size_t j = 0; j < i && !items[i].modal; ++j) {
            const UiElement& ui = *items[j].object->ui;
            const Rect& r = ui.rect;
            // A card stacked over a whole card hides that card's buttons with it: no dim.
            const SceneObject* holder = items[j].object->parent();
            if (holder && holder->ui && is_card(*holder) && within(holder->ui->rect, card)) continue;
            // The loop ends once this is true, so marking a list a second time never clears a
            // mark.
            items[i].modal = ui.kind == UiKind::Button && r.x < card.x + card.width && card.x < r.x + r.width &&
                             r.y < card.y + card.height && card.y < r.y + r.height;
        }
    }
}

}  // namespace

std::vector<UiLayerItem> ui_draw_order(const std::vector<std::shared_ptr<SceneObject>>& roots) {
    std::vector<UiLayerItem> items;
    collect(roots, 0, items);
    mark_modal_cards(items);
    return items;
}

std::vector<UiLayerItem> ui_draw_order(const Engine& engine) {
    std::vector<UiLayerItem> items;
    if (engine.scene()) items = ui_draw_order(engine.scene()->roots);
    auto overlay = ui_draw_order(engine.survivors());
    items.insert(items.end(), overlay.begin(), overlay.end());
    // Marks again over the joined list: a surviving card can cover a scene button, which the two
    // separate passes could not see.
    mark_modal_cards(items);
    return items;
}

std::shared_ptr<SceneObject> button_under(const std::vector<UiLayerItem>& items, glm::vec2 canvas_point) {
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        const UiElement& ui = *it->object->ui;
        bool see_through = ui.kind == UiKind::Text || (ui.kind == UiKind::Panel && !it->card);
        if (see_through || !ui.rect.contains(canvas_point.x, canvas_point.y)) continue;
        // The topmost solid item settles it: a card or image over a button gives nullptr, not the
        // button below.
        return ui.kind == UiKind::Button ? it->object : nullptr;
    }
    return nullptr;
}

}  // namespace soma

namespace soma {

namespace {

// The points a click test tries on a button: its centre, then near each corner.
std::array<glm::vec2, 5> probe_points(const Rect& r) {
    // A 100 by 40 button at the origin is tried at (50, 20), (10, 4), (90, 4), (10, 36) and (90,
    // 36).
    return {glm::vec2{r.x + r.width * 0.5f, r.y + r.height * 0.5f},
            {r.x + r.width * 0.1f, r.y + r.height * 0.1f}, {r.x + r.width * 0.9f, r.y + r.height * 0.1f},
            {r.x + r.width * 0.1f, r.y + r.height * 0.9f}, {r.x + r.width * 0.9f, r.y + r.height * 0.9f}};
}

// Strict comparisons: a button ending at x 100 does not meet a card starting there.
bool meet(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

bool reachable(const std::vector<UiLayerItem>& items, const SceneObject& button) {
    if (!button.ui) return false;
    // The match is by address, so another button lying on top does not count.
    for (glm::vec2 p : probe_points(button.ui->rect))
        if (button_under(items, p).get() == &button) return true;
    return false;
}

bool card_under(const std::vector<UiLayerItem>& items, glm::vec2 canvas_point) {
    return std::any_of(items.begin(), items.end(), [&](const UiLayerItem& item) {
        return item.card && item.object->ui->rect.contains(canvas_point.x, canvas_point.y);
    });
}

bool gui_under_cards(const std::vector<UiLayerItem>& items, const Rect& rect) {
    return std::any_of(items.begin(), items.end(), [&](const UiLayerItem& item) { return item.card && meet(item.object->ui->rect, rect); });
}

// Can hold together with `gui_under_cards`: a card over the right half leaves the left points
// free, so the button is painted below the card yet still takes clicks.
bool gui_reachable(const std::vector<UiLayerItem>& items, const Rect& rect) {
    for (glm::vec2 p : probe_points(rect))
        if (!card_under(items, p)) return true;
    return false;
}

}  // namespace soma
