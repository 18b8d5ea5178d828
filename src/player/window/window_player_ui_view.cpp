/*
 * Paints the UI items in list order, later ones over earlier ones, and the GUI buttons and ads
 * through functions of their own. draw_ui_layer() first finds the items that a later card covers
 * completely and skips them. A modal item darkens what lies behind it either by a dim layer
 * painted just before it or by a shade set for each item before it. To paint all GUI buttons,
 * draw_gui_buttons() has to run once for each layer with the same items.
 */
#include "player/window/window_player_ui_view.hpp"

#include <algorithm>
#include <cmath>

#include "platform/immediate_gui.hpp"
#include "platform/scene_object.hpp"
#include "render/text/text_style.hpp"

namespace soma {
namespace {

// The palette: a dark slate backdrop, cards a little lighter at each depth, blue buttons.
constexpr glm::vec4 kTextColor{0.93f, 0.95f, 0.97f, 1.0f};
constexpr glm::vec4 kTitleColor{1.0f, 0.86f, 0.55f, 1.0f};
constexpr glm::vec4 kButtonColor{0.16f, 0.46f, 0.72f, 1.0f};
constexpr glm::vec4 kButtonPressedColor{0.40f, 0.70f, 0.95f, 1.0f};
constexpr glm::vec4 kGuiButtonColor{0.42f, 0.33f, 0.62f, 0.96f};
constexpr glm::vec4 kGuiButtonPressedColor{0.66f, 0.56f, 0.88f, 1.0f};
constexpr glm::vec4 kPressedImageTint{1.35f, 1.35f, 1.35f, 1.0f};
constexpr glm::vec4 kEdgeColor{1.0f, 1.0f, 1.0f, 0.22f};
constexpr glm::vec4 kShadowColor{0.0f, 0.0f, 0.0f, 0.45f};
// Black at this alpha leaves kModalShade of the colour below, the same factor that
// shade_behind_modals() applies for each modal.
constexpr glm::vec4 kModalDim{0.0f, 0.0f, 0.0f, 1.0f - kModalShade};  // over what a modal card blocks
constexpr float kCardRadius = 28.0f;
constexpr float kButtonRadius = 22.0f;

// Depth 2 lifts each channel by 0.07, to 0.20, 0.24, 0.30; beyond depth 6 the colour stays the
// same.
glm::vec4 panel_color(int depth) {
    float lift = 0.035f * static_cast<float>(std::min(depth, 6));
    return {0.13f + lift, 0.17f + lift, 0.23f + lift, 1.0f};  // opaque: a card over buttons hides them
}

Rect dropped(const Rect& r, float by) { return {r.x, r.y + by, r.width, r.height}; }

// A negative `by` shrinks the rectangle, which filled_inside() relies on.
Rect grown(const Rect& r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

// The largest rect with the same centre that a rounded rectangle fills completely: inset by
// the part of the radius a corner's arc leaves empty at the diagonal.
Rect filled_inside(const Rect& r, float radius) {
    // Rounding up keeps the result clear of the corners: radius 28 gives 8.2, so 9, and a 200 x
    // 100 card counts as covering 182 x 82.
    float inset = std::ceil(std::min(radius, std::min(r.width, r.height) * 0.5f) * (1.0f - 0.70710678f));
    return grown(r, -inset);
}

bool inside(const Rect& a, const Rect& b) {
    return a.x >= b.x && a.y >= b.y && a.x + a.width <= b.x + b.width && a.y + a.height <= b.y + b.height;
}

// How far past its rect an item draws (its shadow).
constexpr float kCardShadowDrop = 10.0f, kCardShadowBlur = 24.0f;
constexpr float kButtonShadowDrop = 6.0f, kButtonShadowBlur = 10.0f;

// The shadow only drops downwards, yet the drop is added on all four sides, 34 units for a card
// and 16 for a button. Too large a bound merely draws an item that could be skipped; too small a
// one would make a visible shadow vanish.
Rect drawn_bounds(const UiLayerItem& item) {
    const Rect& r = item.object->ui->rect;
    switch (item.object->ui->kind) {
        case UiKind::Panel: return item.card ? grown(r, kCardShadowDrop + kCardShadowBlur) : r;
        case UiKind::Button: return grown(r, kButtonShadowDrop + kButtonShadowBlur);
        default: return r;
    }
}

// Which items a card drawn later hides completely: drawing them would only cost fill.
std::vector<bool> hidden_by_later_cards(const std::vector<UiLayerItem>& items) {
    std::vector<bool> hidden(items.size(), false);
    for (size_t j = 0; j < items.size(); ++j) {
        if (!items[j].card) continue;
        const Rect cover = filled_inside(items[j].object->ui->rect, kCardRadius);
        // Only items before the card can lie under it. Modal ones are kept because their dim layer
        // reaches far beyond their own rectangle. A card that is itself hidden may still hide
        // others, since the card over it covers them too.
        for (size_t i = 0; i < j; ++i)
            if (!hidden[i] && !items[i].modal && inside(drawn_bounds(items[i]), cover)) hidden[i] = true;
    }
    return hidden;
}

struct ButtonLook {
    glm::vec4 color;
    TextPlace place;
    bool pressed;
};

void draw_button(Renderer& renderer, const Rect& rect, const std::string& text, const std::shared_ptr<ImageAsset>& image,
                 TextStyle style, const ButtonLook& look) {
    // The plain shape with its shadow is the fallback for when no picture was drawn.
    if (!renderer.image(rect, image, kButtonRadius * 0.5f, look.pressed ? kPressedImageTint : glm::vec4(1.0f))) {
        // The button's opaque fill hides the middle of its shadow: only the edge is drawn.
        Rect covered = filled_inside(rect, kButtonRadius);
        // A translucent fill, such as the GUI buttons' 0.96, would let a hole in the shadow show,
        // so there the shadow is drawn whole. A pressed button casts none.
        if (!look.pressed && look.color.a >= 1.0f)
            renderer.shadow(dropped(rect, kButtonShadowDrop), kButtonRadius, kButtonShadowBlur, {0.0f, 0.0f, 0.0f, 0.35f}, &covered);
        else if (!look.pressed)
            renderer.shadow(dropped(rect, kButtonShadowDrop), kButtonRadius, kButtonShadowBlur, {0.0f, 0.0f, 0.0f, 0.35f});
        renderer.fill(rect, look.color, kButtonRadius);
    }
    if (!text.empty()) renderer.text(text, rect, text_box_for(look.place, style), kTextColor);
}

}  // namespace

// Shades multiply: with two modals from `from` onwards the result is kModalShade squared, with
// none it is 1.
float shade_behind_modals(const std::vector<UiLayerItem>& items, size_t from) {
    float shade = 1.0f;
    for (size_t i = from; i < items.size(); ++i)
        if (items[i].modal) shade *= kModalShade;
    return shade;
}

void draw_ui_layer(Renderer& renderer, const std::vector<UiLayerItem>& items, const SceneObject* pressed, ModalLook look) {
    const std::vector<bool> hidden = hidden_by_later_cards(items);
    for (size_t i = 0; i < items.size(); ++i) {
        const UiLayerItem& item = items[i];
        // Counting starts at i + 1, so a modal item darkens what comes before it but not itself.
        if (look == ModalLook::ShadeBehind) renderer.set_shade(shade_behind_modals(items, i + 1));
        const UiElement& ui = *item.object->ui;
        const Rect& rect = ui.rect;
        if (rect.width <= 0.0f || rect.height <= 0.0f || hidden[i]) continue;
        switch (ui.kind) {
            case UiKind::Panel: {
                // A card's fill is opaque: the dim and its shadow leave out what it covers.
                const Rect covered = filled_inside(rect, kCardRadius);
                // The dim goes down before the panel, so it darkens only what is already painted.
                // A modal without a card has no opaque fill to hide a gap, so its dim covers the
                // whole canvas.
                if (look == ModalLook::DimLayer && item.modal && item.card)
                    renderer.fill_around({0.0f, 0.0f, kCanvasWidth, kCanvasHeight}, kModalDim, covered);
                else if (look == ModalLook::DimLayer && item.modal)
                    renderer.fill({0.0f, 0.0f, kCanvasWidth, kCanvasHeight}, kModalDim);
                if (item.card) {
                    renderer.shadow(dropped(rect, kCardShadowDrop), kCardRadius, kCardShadowBlur, kShadowColor, &covered);
                    renderer.fill(rect, panel_color(item.depth), kCardRadius);
                }
                // The result is ignored: a panel without a picture just keeps its plain card.
                renderer.image(rect, ui.image, item.card ? kCardRadius : 0.0f);
                break;
            }
            case UiKind::Text:
                renderer.text(ui.text, rect, text_box_for(TextPlace::Text, ui.style),
                              ui.style == TextStyle::Title ? kTitleColor : kTextColor);
                break;
            case UiKind::Image:
                if (!renderer.image(rect, ui.image)) renderer.outline(rect, 3.0f, kEdgeColor);  // a missing image keeps its place
                break;
            case UiKind::Button: {
                // The press is matched by object identity, so a null `pressed` lights up no
                // button.
                bool down = item.object.get() == pressed;
                draw_button(renderer, rect, ui.text, ui.image, ui.style,
                            {down ? kButtonPressedColor : kButtonColor, TextPlace::Button, down});
                break;
            }
        }
    }
    // Leaves the renderer unshaded for whatever is drawn next, even when the list is empty.
    renderer.set_shade(1.0f);
}

void draw_gui_buttons(Renderer& renderer, const std::vector<GuiDraw>& buttons, const std::vector<UiLayerItem>& items,
                      std::optional<glm::vec2> pressed, GuiLayer layer) {
    // The GUI gives a press to the first button drawn under it, so that one is painted last.
    const GuiDraw* taker = nullptr;
    // A card over the pressed point keeps the press from the GUI, just as WindowInput::press()
    // sends no GUI click there.
    if (pressed && !card_under(items, *pressed))
        for (const auto& button : buttons)
            if (button.rect.contains(pressed->x, pressed->y)) {
                taker = &button;
                break;
            }
    // Painting backwards puts the first button on top, so where two overlap, the one that lights
    // up is the one in view.
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        // Each button belongs to exactly one side of this test, so a pass for each layer paints it
        // once.
        if (gui_under_cards(items, it->rect) != (layer == GuiLayer::UnderCards)) continue;
        // Compares addresses within the same vector, so of two buttons with equal rectangles only
        // the taker lights up.
        bool down = &*it == taker;
        // A picture button's name goes in the part of the picture left free for it.
        const bool tile = it->image && !it->text.empty();
        // A tile passes an empty text here, or its name would also be written across the picture.
        draw_button(renderer, it->rect, tile ? std::string() : it->text, it->image, TextStyle::Body,
                    {down ? kGuiButtonPressedColor : kGuiButtonColor, TextPlace::GuiButton, down});
        if (tile) renderer.text(it->text, tile_name_rect(it->rect), text_box_for(TextPlace::TileName, TextStyle::Caption), kTextColor);
        renderer.outline(it->rect, 2.0f, kEdgeColor);
    }
}

void draw_ads(Renderer& renderer, const AdsView& ads) {
    if (ads.banner) {
        renderer.fill(ads.banner_strip, {0.02f, 0.02f, 0.03f, 1.0f});
        renderer.fill(ads.banner_ad, {0.93f, 0.93f, 0.90f, 1.0f}, 8.0f);
        renderer.text("Advertisement", ads.banner_ad, text_box_for(TextPlace::Button, TextStyle::Caption), {0.2f, 0.2f, 0.2f, 1.0f});
    }
    // Comes after the banner, so the full-screen ad covers it when both are showing.
    if (ads.full_screen) {
        Rect canvas{0.0f, 0.0f, kCanvasWidth, kCanvasHeight};
        renderer.fill(canvas, {0.02f, 0.02f, 0.03f, 1.0f});  // nothing of the app shows through
        // Leaves 90 units free on the left and right, and spans y from 660 to 1260.
        Rect card{90.0f, 660.0f, kCanvasWidth - 180.0f, 600.0f};
        renderer.shadow(dropped(card, 12.0f), 32.0f, 30.0f, kShadowColor);
        renderer.fill(card, {0.95f, 0.95f, 0.92f, 1.0f}, 32.0f);
        TextBox label = text_box_for(TextPlace::Button, TextStyle::Title);
        label.padding = 40.0f;
        renderer.text(ads.label, card, label, {0.15f, 0.15f, 0.15f, 1.0f});
        // A radius of half the width turns a square box into a circle.
        renderer.fill(ads.close_box, {0.85f, 0.85f, 0.85f, 1.0f}, ads.close_box.width * 0.5f);
        TextBox cross = text_box_for(TextPlace::Button, TextStyle::Title);
        cross.padding = 0.0f;
        renderer.text("\u00D7", ads.close_box, cross, {0.1f, 0.1f, 0.1f, 1.0f});
    }
}

}  // namespace soma
