// SdlAudio: an AudioBackend that plays WAV clips through an SDL audio device, mixing every
// clip in flight and scaling the sum by the master volume.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/audio.hpp"
#include "platform/log.hpp"

namespace soma {

class SdlAudio : public AudioBackend {
public:
    // Opens the default output device; without one it stays silent (one error line on `log`).
    // Clips are read from under `assets_root`.
    SdlAudio(std::filesystem::path assets_root, DebugLog& log);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Starts `clip` at `gain` beside what already plays; a clip that cannot be read is
    // reported once and skipped.
    void play(const SoundClip& clip, float gain) override;
    // The scale for everything that plays, 0 to 1.
    void set_master_volume(float volume) override;
    // Whether an output device is open.
    bool opened() const { return device_ != 0; }

private:
    struct Voice {
        const std::vector<float>* samples;  // interleaved stereo at the device's rate
        size_t position = 0;
        float gain = 1.0f;
    };
    static void fill(void* self, Uint8* stream, int length);
    // The clip's samples converted to the device's format, read once; null when unreadable.
    const std::vector<float>* samples_for(const std::string& path);

    std::filesystem::path assets_root_;
    DebugLog& log_;
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec spec_{};
    std::map<std::string, std::vector<float>> clips_;  // empty: could not be read
    std::vector<Voice> voices_;                        // touched by the device's thread under its lock
    float master_volume_ = 1.0f;
};

}  // namespace soma
