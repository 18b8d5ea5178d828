/*
 * Records fades without blending anything: the last clip, its length and a count that includes
 * repeats.
 */
#include "platform/animation.hpp"

#include <algorithm>

namespace soma {

bool Animation::cross_fade(std::string_view name, float seconds) {
    if (std::find(clips.begin(), clips.end(), name) == clips.end()) return false;
    playing_ = std::string(name);
    fade_seconds_ = seconds;
    ++fade_count_;
    return true;
}

}  // namespace soma
