// SceneCatalogue: the application's scenes by build index. Loaders use these constants;
// nothing maps names to indices at run time.
#pragma once

namespace soma::SceneCatalogue {

inline constexpr int kHome = 0;
inline constexpr int kWholeBody = 1;
inline constexpr int kDigestive = 2;
inline constexpr int kHeart = 3;
inline constexpr int kLungs = 4;
inline constexpr int kNervous = 5;
inline constexpr int kSkeleton = 6;
inline constexpr int kMuscles = 7;
inline constexpr int kCirculation = 8;
inline constexpr int kKidneys = 9;
inline constexpr int kReproductive = 10;
inline constexpr int kCount = 11;

}  // namespace soma::SceneCatalogue
