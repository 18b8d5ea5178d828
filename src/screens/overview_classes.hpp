// The tables of the eight overview classes: the six system managers, the diseases browser
// (DiseasesScript) and the body-and-description screen (GameMANAGER).
#pragma once

#include <vector>

#include "screens/overview_manager.hpp"

namespace soma {

// Every overview class, each described once.
const std::vector<OverviewClass>& overview_classes();

}  // namespace soma
