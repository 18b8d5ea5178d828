// Overlay: a full-screen panel shown over the rest of its canvas. The other screens of the
// canvas are hidden while it is open, so that only its buttons take taps, and come back as
// they were when it closes.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/scene_object.hpp"

namespace soma::learn {

class Overlay {
public:
    // Shows `panel` and hides its siblings; does nothing when already open.
    void open(SceneObject& panel) {
        if (open_) return;
        open_ = true;
        hidden_.clear();
        if (SceneObject* canvas = panel.parent())
            for (const auto& sibling : canvas->children())
                if (sibling.get() != &panel && sibling->active_self()) {
                    hidden_.push_back(sibling);
                    sibling->set_active(false);
                }
        panel.set_active(true);
    }
    // Hides `panel` and shows again what open() hid.
    void close(SceneObject& panel) {
        if (!open_) return;
        open_ = false;
        panel.set_active(false);
        for (const auto& sibling : hidden_)
            if (auto object = sibling.lock()) object->set_active(true);
        hidden_.clear();
    }
    bool is_open() const { return open_; }

private:
    bool open_ = false;
    std::vector<std::weak_ptr<SceneObject>> hidden_;
};

}  // namespace soma::learn
