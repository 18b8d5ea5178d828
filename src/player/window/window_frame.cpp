#include "player/window/window_frame.hpp"

#include "platform/engine.hpp"
#include "player/window/window_part_view.hpp"
#include "player/window/window_player_scene_view.hpp"
#include "player/window/window_player_ui_view.hpp"

namespace soma {
namespace {

constexpr glm::vec3 kBackdrop{0.07f, 0.09f, 0.12f};  // the canvas behind everything
constexpr glm::vec3 kLetterbox{0.0f, 0.0f, 0.0f};    // the bars around it

}  // namespace

void draw_app_frame(Renderer& renderer, ModelCache& models, Engine& engine, std::optional<glm::vec2> held, int width,
                    int height) {
    CanvasView view = CanvasView::fit(static_cast<float>(width), static_cast<float>(height));
    renderer.begin_frame(width, height, view, kLetterbox, kBackdrop);
    draw_scene_models(engine, models, renderer);
    auto items = ui_draw_order(engine);
    std::shared_ptr<SceneObject> pressed = held ? button_under(items, *held) : nullptr;
    // GUI buttons that meet a card lie under the cards; the others are painted over the screens.
    draw_gui_buttons(renderer, engine.gui().draw_list(), items, held, GuiLayer::UnderCards);
    draw_ui_layer(renderer, items, pressed.get());
    draw_part_pins(renderer, engine);
    draw_gui_buttons(renderer, engine.gui().draw_list(), items, held, GuiLayer::OverScreens);
    draw_ads(renderer, ads_view(engine));
    renderer.end_frame();
}

}  // namespace soma
