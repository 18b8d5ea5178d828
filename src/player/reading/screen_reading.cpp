/*
 * Turns what the engine shows now into a title, texts and buttons, and carries a chosen button
 * back into the engine as input. read_screen handles a full-screen ad on its own; otherwise it
 * walks the active objects and then adds the immediate-mode buttons. press may run later than the
 * reading, so a scene button is held weakly and an immediate-mode button is found again by its
 * rectangle.
 */
#include "player/reading/screen_reading.hpp"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "platform/engine.hpp"
#include "player/window/window_ui_layer.hpp"

namespace soma {
namespace {

// What a button says; a picture without a name is read by its file's name, which is English
// and so only a last resort.
std::string gui_caption(const GuiDraw& draw) {
    if (!draw.text.empty()) return draw.text;
    if (draw.image) return std::filesystem::path(draw.image->path).stem().string();
    return "button";
}

}  // namespace

std::vector<std::shared_ptr<SceneObject>> reading_order(const std::vector<std::shared_ptr<SceneObject>>& children) {
    std::vector<std::shared_ptr<SceneObject>> sorted = children;
    // The sort is stable, so elements with equal `order` keep the order the scene gives them.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        // Objects without a UI element get the key 1 << 30 (1073741824), which places them after
        // the elements with ordinary orders.
        int oa = a->ui ? a->ui->order : 1 << 30, ob = b->ui ? b->ui->order : 1 << 30;
        return oa < ob;
    });
    return sorted;
}

std::optional<glm::vec2> free_point(const Rect& rect, const std::vector<GuiDraw>& earlier) {
    // Tries the 49 inner points of a grid of eighths and leaves out the edges: a rectangle at x 0,
    // 80 wide, is tried at x 10, 20, up to 70. The first uncovered point wins.
    for (int sy = 1; sy < 8; ++sy)
        for (int sx = 1; sx < 8; ++sx) {
            glm::vec2 p{rect.x + rect.width * sx / 8.0f, rect.y + rect.height * sy / 8.0f};
            bool covered = std::any_of(earlier.begin(), earlier.end(), [&](const GuiDraw& d) { return d.rect.contains(p.x, p.y); });
            if (!covered) return p;
        }
    return std::nullopt;
}

ScreenReading read_screen(Engine& engine) {
    ScreenReading reading;
    if (const AdUnit* ad = engine.ads().full_screen()) {
        reading.advertisement = true;
        reading.title = "Advertisement";
        reading.texts.push_back(ad->kind() == AdKind::Rewarded ? "A video ad plays full screen." : "A full-screen ad is on show.");
        if (ad->kind() == AdKind::Rewarded) reading.buttons.push_back({"Watch to the end", ReadAction::FinishAd, {}, {}});
        reading.buttons.push_back({"Close the ad", ReadAction::CloseAd, {}, {}});
        return reading;
    }
    std::vector<std::shared_ptr<SceneObject>> roots = engine.survivors();
    if (const Scene* scene = engine.scene()) roots.insert(roots.end(), scene->roots.begin(), scene->roots.end());
    // What lies under a card cannot be clicked in the window, so it is not offered here either.
    const auto drawn = ui_draw_order(engine);
    auto visit = [&](auto& self, const std::shared_ptr<SceneObject>& object) -> void {
        // An inactive object ends the walk here, so its whole subtree is skipped, active children
        // included.
        if (!object->active_self()) return;
        if (const auto& ui = object->ui) {
            if (ui->kind == UiKind::Text && !ui->text.empty()) {
                // The first non-empty title met in reading order becomes the screen's title; it is
                // still listed among the texts.
                if (ui->style == TextStyle::Title && reading.title.empty()) reading.title = ui->text;
                reading.texts.push_back(ui->text);
            } else if (ui->kind == UiKind::Button && !reachable(drawn, *object)) {
                ++reading.covered;
            } else if (ui->kind == UiKind::Button) {
                reading.buttons.push_back({ui->text.empty() ? object->name() : ui->text, ReadAction::Tap, object, {}});
            }
        }
        for (const auto& child : reading_order(object->children())) self(self, child);
    };
    for (const auto& root : reading_order(roots)) visit(visit, root);
    for (const auto& draw : engine.gui().draw_list()) {
        if (gui_reachable(drawn, draw.rect))
            reading.buttons.push_back({gui_caption(draw), ReadAction::GuiClick, {}, draw.rect});
        else
            ++reading.covered;
    }
    if (reading.title.empty()) reading.title = "Soma";
    return reading;
}

void press(Engine& engine, const ReadButton& button) {
    switch (button.action) {
        case ReadAction::Tap:
            // If the object has been destroyed since the reading, the lock yields null and the
            // press does nothing.
            if (auto object = button.object.lock()) engine.input().tap(object);
            return;
        case ReadAction::CloseAd: engine.ads().close_full_screen(); return;
        case ReadAction::FinishAd: engine.ads().finish_rewarded(); return;
        case ReadAction::GuiClick: break;
    }
    const auto& draws = engine.gui().draw_list();
    for (std::size_t i = 0; i < draws.size(); ++i) {
        // The rectangle was copied from a draw list, so exact float comparison finds it as long as
        // the button has not moved. Without a match nothing is clicked.
        const Rect& r = draws[i].rect;
        if (r.x != button.gui_rect.x || r.y != button.gui_rect.y || r.width != button.gui_rect.width ||
            r.height != button.gui_rect.height)
            continue;
        // Holds the buttons drawn before this one, which would take the click first. For the first
        // button it is empty, so the click lands an eighth of the way in.
        std::vector<GuiDraw> earlier(draws.begin(), draws.begin() + static_cast<std::ptrdiff_t>(i));
        if (auto point = free_point(r, earlier)) engine.input().gui_click(point->x, point->y);
        return;
    }
}

}  // namespace soma
