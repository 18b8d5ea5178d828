// Mesh component: what a frontend draws for a 3D object (a model file under assets/models/).
#pragma once

#include <array>
#include <string>

namespace soma {

struct Mesh {
    std::string model;                               // asset path, e.g. "models/heart.obj"
    std::array<float, 3> color{0.8f, 0.3f, 0.3f};    // linear RGB
};

}  // namespace soma
