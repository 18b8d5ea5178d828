// AdRequest: what a load asks the ad network for, and the builder that makes one.
#pragma once

namespace soma {

// An ad request. The application only ever sends empty ones: no keywords, extras or test
// devices, so the simulated network has nothing to read from it.
struct AdRequest {};

// Builds ad requests; build() with nothing added gives an empty request.
class AdRequestBuilder {
public:
    AdRequest build() const { return {}; }
};

}  // namespace soma
