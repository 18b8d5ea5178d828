// Uniform draws from a seeded engine that give the same numbers with every standard library:
// its distributions and std::shuffle are free to differ between libraries, so a practice seed
// would otherwise ask other questions in the browser build than on the desktop.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>

namespace soma {

// A whole number in [0, n), n > 0, without modulo bias.
inline std::uint64_t draw_below(std::mt19937_64& random, std::uint64_t n) {
    const std::uint64_t top = std::numeric_limits<std::uint64_t>::max();
    const std::uint64_t limit = top - top % n;
    std::uint64_t x = random();
    while (x >= limit) x = random();
    return x % n;
}

// A number in [0, 1) with 53 random bits.
inline double draw_unit(std::mt19937_64& random) { return static_cast<double>(random() >> 11) * 0x1.0p-53; }

// Fisher-Yates over [first, last).
template <class Iterator>
void draw_shuffle(Iterator first, Iterator last, std::mt19937_64& random) {
    for (auto n = last - first; n > 1; --n)
        std::iter_swap(first + (n - 1), first + static_cast<std::ptrdiff_t>(draw_below(random, static_cast<std::uint64_t>(n))));
}

}  // namespace soma
