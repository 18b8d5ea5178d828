// Sound source component: an emitter that clips are played on.
#pragma once

namespace soma {

struct SoundSource {
    float volume = 1.0f;
};

}  // namespace soma
