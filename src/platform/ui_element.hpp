// UI element component: a panel, text, image or button laid out on the portrait reference canvas.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/assets.hpp"
#include "platform/ref.hpp"

namespace soma {

class SceneScript;

// The reference canvas every layout is given in; frontends scale it to their screen.
inline constexpr float kCanvasWidth = 1080.0f;
inline constexpr float kCanvasHeight = 1920.0f;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // from the top-left corner
    bool contains(float px, float py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

enum class UiKind { Panel, Text, Image, Button };

// One handler a button calls when tapped, resolved when the scene loads.
struct TapBinding {
    std::string target;               // object path of the script's object
    std::string call;                 // "Class.Handler"
    std::weak_ptr<SceneScript> script;
    std::string handler;
};

// How a text reads: a heading, body text or a small caption.
enum class TextStyle { Title, Body, Caption };

struct UiElement {
    UiKind kind = UiKind::Panel;
    Rect rect;                     // on the 1080 x 1920 canvas
    int order = 0;                 // reading order among siblings (lower first)
    std::string text;              // resolved text shown to the learner
    std::string text_key;          // the content key it came from, "" for literal text
    TextStyle style = TextStyle::Body;
    std::shared_ptr<ImageAsset> image;
    std::vector<TapBinding> on_tap;  // buttons only
};

}  // namespace soma
