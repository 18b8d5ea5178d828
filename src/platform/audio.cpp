/*
 * Logs plays and holds the master volume, forwarding both to a backend if one is attached.
 */
#include "platform/audio.hpp"

#include <algorithm>

namespace soma {

void Audio::play_once(SoundSource& source, const SoundClip& clip, float volume_scale) {
    plays_.push_back({clip.path, volume_scale, master_volume_});
    // The gain leaves out the master volume, which the backend receives through its own call.
    if (backend_) backend_->play(clip, source.volume * volume_scale);
}

void Audio::set_master_volume(float volume) {
    master_volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (backend_) backend_->set_master_volume(master_volume_);
}

void Audio::set_backend(AudioBackend* backend) {
    backend_ = backend;
    if (backend_) backend_->set_master_volume(master_volume_);
}

}  // namespace soma
