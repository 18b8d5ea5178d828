#include "player/window/window_frame.hpp"

#include "platform/engine.hpp"
#include "platform/scene_object.hpp"
#include "player/window/window_part_view.hpp"
#include "player/window/window_player_scene_view.hpp"
#include "player/window/window_player_ui_view.hpp"

namespace soma {
namespace {

constexpr glm::vec3 kBackdrop{0.07f, 0.09f, 0.12f};  // the canvas behind everything
constexpr glm::vec3 kLetterbox{0.0f, 0.0f, 0.0f};    // the bars around it

bool has_visible_mesh(const Engine& engine) {
    bool found = false;
    engine.visit_objects([&](const std::shared_ptr<SceneObject>& object) {
        found = object->mesh && object->active_in_hierarchy();
        return found;
    });
    return found;
}

}  // namespace

void draw_app_frame(Renderer& renderer, ModelCache& models, Engine& engine, std::optional<glm::vec2> held, int width,
                    int height) {
    CanvasView view = CanvasView::fit(static_cast<float>(width), static_cast<float>(height));
    AdsView ads = ads_view(engine);
    if (ads.full_screen) {
        renderer.begin_frame(width, height, view, kLetterbox, kBackdrop);
        draw_ads(renderer, ads);  // it covers the whole canvas: the app under it is not drawn
        renderer.end_frame();
        return;
    }
    auto items = ui_draw_order(engine);
    // Behind a modal card the screen is darkened. Without models it is drawn in darker colours
    // (the backdrop too), which costs no fill; models are darkened by a layer over them.
    const bool models_shown = has_visible_mesh(engine);
    const ModalLook look = models_shown ? ModalLook::DimLayer : ModalLook::ShadeBehind;
    const float shade = look == ModalLook::ShadeBehind ? shade_behind_modals(items) : 1.0f;
    renderer.begin_frame(width, height, view, kLetterbox, kBackdrop * shade);
    if (models_shown) draw_scene_models(engine, models, renderer);
    std::shared_ptr<SceneObject> pressed = held ? button_under(items, *held) : nullptr;
    // GUI buttons that meet a card lie under the cards; the others are painted over the screens.
    renderer.set_shade(shade);
    draw_gui_buttons(renderer, engine.gui().draw_list(), items, held, GuiLayer::UnderCards);
    renderer.set_shade(1.0f);
    draw_ui_layer(renderer, items, pressed.get(), look);
    draw_part_pins(renderer, engine);
    draw_gui_buttons(renderer, engine.gui().draw_list(), items, held, GuiLayer::OverScreens);
    draw_ads(renderer, ads);
    renderer.end_frame();
}

}  // namespace soma
