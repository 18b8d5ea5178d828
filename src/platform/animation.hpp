// Animation component: named clips and a cross-fade between them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace soma {

class Animation {
public:
    std::vector<std::string> clips;  // the clip names this component can play

    // Cross-fades to the clip `name` over `seconds`, fading out every other clip (stop-all mode).
    // Returns false, changing nothing, when the component has no such clip.
    bool cross_fade(std::string_view name, float seconds);

    // The clip faded to last ("" before the first fade), the fade's length and how many fades ran.
    const std::string& playing() const { return playing_; }
    float fade_seconds() const { return fade_seconds_; }
    int fade_count() const { return fade_count_; }

private:
    std::string playing_;
    float fade_seconds_ = 0.0f;
    int fade_count_ = 0;
};

}  // namespace soma
