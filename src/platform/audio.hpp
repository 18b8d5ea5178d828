// Audio: clips played once on a source, and the master volume. The headless mixer records
// every play; a frontend can attach a backend that plays them for real.
#pragma once

#include <string>
#include <vector>

#include "platform/assets.hpp"
#include "platform/sound_source.hpp"

namespace soma {

// What a frontend implements to make sound.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void play(const SoundClip& clip, float gain) = 0;
    virtual void set_master_volume(float volume) = 0;
};

struct PlayRecord {
    std::string clip;     // asset path
    float volume_scale;   // the scale the clip was started with
    float master_volume;  // the master volume at the time
};

class Audio {
public:
    // Starts `clip` once on `source` at `volume_scale`, without stopping what already plays.
    void play_once(SoundSource& source, const SoundClip& clip, float volume_scale = 1.0f);

    // The global output volume, 0 silent to 1 full; lasts for the run.
    void set_master_volume(float volume);
    float master_volume() const { return master_volume_; }

    // Every play so far, oldest first.
    const std::vector<PlayRecord>& plays() const { return plays_; }
    // A frontend's backend (not owned), or nullptr for headless.
    void set_backend(AudioBackend* backend);

private:
    std::vector<PlayRecord> plays_;
    float master_volume_ = 1.0f;
    AudioBackend* backend_ = nullptr;
};

}  // namespace soma
