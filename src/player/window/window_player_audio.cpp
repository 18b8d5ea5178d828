/*
 * Plays WAV clips by mixing them into a float stream that SDL requests through a callback on its
 * audio thread. `play` gets converted samples from the clip cache and adds a voice pointing at
 * them; `fill` sums the voices, advances them and drops the finished ones. The voices and the
 * master volume are shared with that thread, so they are changed under the device lock.
 */
#include "player/window/window_player_audio.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace soma {

namespace {

// Holds standard error in a temporary file while it lives: the sound library writes lines of
// its own there when it finds no sound card, which say nothing the one line about sound does.
class HeldStderr {
public:
    HeldStderr() {
        // Text buffered so far belongs to the real stream, so it goes out before the switch. If
        // the temporary file or the dup fails, saved_ stays -1 and standard error is left alone.
        std::fflush(stderr);
        held_ = std::tmpfile();
        saved_ = held_ ? ::dup(STDERR_FILENO) : -1;
        if (saved_ >= 0) ::dup2(::fileno(held_), STDERR_FILENO);
    }
    ~HeldStderr() {
        // Flushed while the descriptor still points at the temporary file, so held text vanishes
        // with it instead of reaching the console.
        std::fflush(stderr);
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
        if (held_) std::fclose(held_);
    }
    // A copy would restore and close the same descriptor twice.
    HeldStderr(const HeldStderr&) = delete;
    HeldStderr& operator=(const HeldStderr&) = delete;

private:
    std::FILE* held_ = nullptr;
    int saved_ = -1;
};

}  // namespace

SdlAudio::SdlAudio(std::filesystem::path assets_root, DebugLog& log) : assets_root_(std::move(assets_root)), log_(log) {
    std::string reason;
    {
        // Must end before the message below is printed, or that line would be swallowed too.
        HeldStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            reason = SDL_GetError();
        } else {
            SDL_AudioSpec wanted{};
            wanted.freq = 44100;
            wanted.format = AUDIO_F32SYS;
            wanted.channels = 2;
            wanted.samples = 1024;
            wanted.callback = &SdlAudio::fill;
            wanted.userdata = this;
            // The final 0 allows no change of format, so SDL converts for the hardware itself and
            // `fill` can rely on stereo floats.
            device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &spec_, 0);
            if (device_ == 0) reason = SDL_GetError();
        }
    }
    if (device_ == 0) {
        // No sound card is no fault of the app: one line, and the app goes on silent.
        std::fprintf(stderr, "soma: sound is off (no sound device: %s)\n", reason.c_str());
        log_.info("audio: sound is off (" + reason + ")");
        return;
    }
    // SDL opens devices paused; the callback starts running here.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
    // No callback runs once this returns, so the members can then be destroyed.
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::fill(void* self, Uint8* stream, int length) {
    auto& audio = *static_cast<SdlAudio*>(self);
    auto* out = reinterpret_cast<float*>(stream);
    size_t count = static_cast<size_t>(length) / sizeof(float);
    // Voices are added onto the buffer, so it has to start as silence.
    std::fill(out, out + count, 0.0f);
    for (auto& voice : audio.voices_) {
        // With 5000 samples and position 4096, only the last 904 are mixed and the rest of the
        // buffer stays as it is. The subtraction cannot wrap, because a voice is removed once its
        // position reaches the end.
        size_t n = std::min(count, voice.samples->size() - voice.position);
        float gain = voice.gain * audio.master_volume_;
        for (size_t i = 0; i < n; ++i) out[i] += (*voice.samples)[voice.position + i] * gain;
        voice.position += n;
    }
    std::erase_if(audio.voices_, [](const Voice& v) { return v.position >= v.samples->size(); });
    for (size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);  // a plain limiter
}

const std::vector<float>* SdlAudio::samples_for(const std::string& path) {
    if (auto found = clips_.find(path); found != clips_.end()) return found->second.empty() ? nullptr : &found->second;
    // Playing voices hold a pointer to this vector, so it must not be resized or erased after it
    // is filled.
    std::vector<float>& samples = clips_[path];  // remembered empty on failure: reported once
    std::filesystem::path file = assets_root_ / path;
    SDL_AudioSpec wav{};
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &wav, &data, &bytes)) {
        log_.error("audio: cannot read " + path + " (" + SDL_GetError() + ")");
        return nullptr;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, spec_.format, spec_.channels, spec_.freq) < 0) {
        log_.error("audio: cannot convert " + path + " (" + SDL_GetError() + ")");
        SDL_FreeWAV(data);
        return nullptr;
    }
    // Conversion works in place and needs room to grow: 16-bit mono to stereo float takes four
    // times the bytes even at an equal rate.
    std::vector<Uint8> buffer(static_cast<size_t>(bytes) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(buffer.data(), data, bytes);
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        log_.error("audio: cannot convert " + path + " (" + SDL_GetError() + ")");
        return nullptr;
    }
    size_t converted = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : bytes;
    samples.resize(converted / sizeof(float));
    std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(float));
    return samples.empty() ? nullptr : &samples;
}

void SdlAudio::play(const SoundClip& clip, float gain) {
    if (!device_) return;
    // Loading is done before taking the lock, so a slow file read does not stall the callback.
    const std::vector<float>* samples = samples_for(clip.path);
    if (!samples) return;
    SDL_LockAudioDevice(device_);
    voices_.push_back({samples, 0, gain});
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::set_master_volume(float volume) {
    if (device_) SDL_LockAudioDevice(device_);
    master_volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (device_) SDL_UnlockAudioDevice(device_);
}

}  // namespace soma
