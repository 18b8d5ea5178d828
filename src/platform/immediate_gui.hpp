// Immediate-mode GUI: buttons that exist only while a script draws them in OnImmediateGui.
// The engine runs one pass per click event and a repaint pass per frame; a click is
// reported once, by the first button drawn under it in the pass that handles it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/assets.hpp"
#include "platform/ui_element.hpp"

namespace soma {

// One button as drawn, for frontends.
struct GuiDraw {
    Rect rect;
    std::string text;
    std::shared_ptr<ImageAsset> image;  // null for a text-only button or a missing image
};

class ImmediateGui {
public:
    // A button with a text; true when this pass's click landed on it first.
    bool button(const Rect& rect, std::string_view text) { return button(rect, text, nullptr); }
    // A button with an image (null draws it without one).
    bool button(const Rect& rect, const std::shared_ptr<ImageAsset>& image) { return button(rect, "", image); }
    // A button with a text and an image.
    bool button(const Rect& rect, std::string_view text, const std::shared_ptr<ImageAsset>& image);

    // --- Engine ---
    // Starts a pass that handles `click` (or a repaint pass with none).
    void begin_pass(std::optional<glm::vec2> click);
    // Ends the pass; a repaint pass's draws become what frontends read.
    void end_pass();
    // The buttons of the last repaint pass, in drawing order.
    const std::vector<GuiDraw>& draw_list() const { return shown_; }
    // How many passes have run so far.
    long pass_count() const { return passes_; }

private:
    std::optional<glm::vec2> click_;
    bool repaint_ = true;
    std::vector<GuiDraw> drawing_;
    std::vector<GuiDraw> shown_;
    long passes_ = 0;
};

}  // namespace soma
