// The glTF reader's implementation, compiled once here (the header declares it).
#define TINYGLTF_IMPLEMENTATION
#include "platform/gltf.hpp"
