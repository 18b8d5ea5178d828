#include "player/window/window_player_ui_view.hpp"

#include <algorithm>

#include "platform/immediate_gui.hpp"
#include "platform/scene_object.hpp"
#include "player/window/window_player_text.hpp"

namespace soma {
namespace {

// The palette: a dark slate backdrop, cards a little lighter at each depth, blue buttons.
constexpr glm::vec4 kTextColor{0.93f, 0.95f, 0.97f, 1.0f};
constexpr glm::vec4 kTitleColor{1.0f, 0.86f, 0.55f, 1.0f};
constexpr glm::vec4 kButtonColor{0.15f, 0.45f, 0.70f, 1.0f};
constexpr glm::vec4 kGuiButtonColor{0.42f, 0.33f, 0.62f, 0.95f};
constexpr glm::vec4 kEdgeColor{1.0f, 1.0f, 1.0f, 0.25f};
constexpr float kCornerRadius = 18.0f;

glm::vec4 panel_color(int depth) {
    float lift = 0.035f * static_cast<float>(std::min(depth, 6));
    return {0.13f + lift, 0.17f + lift, 0.23f + lift, 1.0f};  // opaque: a card over buttons hides them
}

void draw_caption(Painter& painter, const std::string& text, const Rect& rect, TextStyle style) {
    if (text.empty()) return;
    painter.clip(rect);
    draw_text(text, rect, {.style = style, .align = TextAlign::Centre, .centre_vertically = true, .padding = 10.0f}, kTextColor);
    painter.unclip();
}

void draw_button(Painter& painter, TextureCache& textures, const Rect& rect, const std::string& text,
                 const std::shared_ptr<ImageAsset>& image, TextStyle style, glm::vec4 color) {
    if (unsigned texture = textures.texture(image)) {
        painter.image(rect, texture);
    } else {
        painter.fill_rounded(rect, kCornerRadius, color);
    }
    draw_caption(painter, text, rect, style);
}

}  // namespace

void draw_ui_layer(Painter& painter, TextureCache& textures, const std::vector<UiLayerItem>& items) {
    for (const auto& item : items) {
        const UiElement& ui = *item.object->ui;
        const Rect& rect = ui.rect;
        if (rect.width <= 0.0f || rect.height <= 0.0f) continue;
        switch (ui.kind) {
            case UiKind::Panel:
                if (item.card) painter.fill_rounded(rect, kCornerRadius, panel_color(item.depth));
                if (unsigned texture = textures.texture(ui.image)) painter.image(rect, texture);
                break;
            case UiKind::Text: {
                bool title = ui.style == TextStyle::Title;
                painter.clip(rect);
                draw_text(ui.text, rect, {.style = ui.style, .align = title ? TextAlign::Centre : TextAlign::Left},
                          title ? kTitleColor : kTextColor);
                painter.unclip();
                break;
            }
            case UiKind::Image:
                if (unsigned texture = textures.texture(ui.image)) {
                    painter.image(rect, texture);
                } else {
                    painter.outline(rect, 3.0f, kEdgeColor);  // an image that did not load keeps its place
                }
                break;
            case UiKind::Button:
                draw_button(painter, textures, rect, ui.text, ui.image, ui.style, kButtonColor);
                break;
        }
    }
}

void draw_gui_buttons(Painter& painter, TextureCache& textures, const std::vector<GuiDraw>& buttons) {
    for (const auto& button : buttons) {
        draw_button(painter, textures, button.rect, button.text, button.image, TextStyle::Body, kGuiButtonColor);
        painter.outline(button.rect, 2.0f, kEdgeColor);
    }
}

void draw_ads(Painter& painter, const AdsView& ads) {
    if (ads.banner) {
        painter.fill(ads.banner_strip, {0.02f, 0.02f, 0.03f, 1.0f});
        painter.fill(ads.banner_ad, {0.93f, 0.93f, 0.90f, 1.0f});
        painter.outline(ads.banner_ad, 3.0f, {0.55f, 0.55f, 0.55f, 1.0f});
        draw_text("Advertisement", ads.banner_ad,
                  {.style = TextStyle::Caption, .align = TextAlign::Centre, .centre_vertically = true},
                  {0.2f, 0.2f, 0.2f, 1.0f});
    }
    if (ads.full_screen) {
        Rect canvas{0.0f, 0.0f, kCanvasWidth, kCanvasHeight};
        painter.fill(canvas, {0.02f, 0.02f, 0.03f, 0.97f});
        Rect card{90.0f, 660.0f, kCanvasWidth - 180.0f, 600.0f};
        painter.fill_rounded(card, 24.0f, {0.93f, 0.93f, 0.90f, 1.0f});
        draw_text(ads.label, card, {.style = TextStyle::Title, .align = TextAlign::Centre, .centre_vertically = true, .padding = 40.0f},
                  {0.15f, 0.15f, 0.15f, 1.0f});
        painter.fill_rounded(ads.close_box, ads.close_box.width * 0.5f, {0.85f, 0.85f, 0.85f, 1.0f});
        draw_text("X", ads.close_box, {.style = TextStyle::Title, .align = TextAlign::Centre, .centre_vertically = true, .padding = 0.0f},
                  {0.1f, 0.1f, 0.1f, 1.0f});
    }
}

}  // namespace soma
