// Random: seedable uniform random numbers, so sessions and tests are repeatable.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace soma {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void seed(std::uint64_t seed) { engine_.seed(seed); }

    // An integer in [low, high): the upper end is excluded. Returns `low` when the range is empty.
    int range(int low, int high) {
        if (high <= low) return low;
        return std::uniform_int_distribution<int>(low, high - 1)(engine_);
    }
    // A float in [low, high]: both ends included.
    float range(float low, float high) {
        if (high <= low) return low;
        float upper = std::nextafter(high, std::numeric_limits<float>::max());
        return std::min(high, std::uniform_real_distribution<float>(low, upper)(engine_));
    }

private:
    std::mt19937_64 engine_;
};

}  // namespace soma
