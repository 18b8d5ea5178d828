// The ads SDK layer and the simulated ad network behind it.
#pragma once

namespace soma {

class AdNetwork {
public:
    // Advances loads in flight by `dt` seconds of frame time.
    void advance(double) {}
};

}  // namespace soma
