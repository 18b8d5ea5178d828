/*
 * Collects buttons between begin_pass and end_pass, testing each against the pass's pending click
 * as it is drawn.
 */
#include "platform/immediate_gui.hpp"

namespace soma {

bool ImmediateGui::button(const Rect& rect, std::string_view text, const std::shared_ptr<ImageAsset>& image) {
    drawing_.push_back({rect, std::string(text), image});
    if (click_ && rect.contains(click_->x, click_->y)) {
        click_.reset();  // the first button drawn under the click takes it
        return true;
    }
    return false;
}

void ImmediateGui::begin_pass(std::optional<glm::vec2> click) {
    click_ = click;
    repaint_ = !click.has_value();
    drawing_.clear();
    ++passes_;
}

void ImmediateGui::end_pass() {
    // What a click pass drew is not published; the previous repaint's list stays.
    if (repaint_) shown_ = drawing_;
    click_.reset();
}

}  // namespace soma
