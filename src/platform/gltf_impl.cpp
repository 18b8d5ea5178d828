// The glTF reader's implementation, compiled once here (the header declares it).
#include <fstream>
#include <sstream>

#define TINYGLTF_IMPLEMENTATION
#include "platform/gltf.hpp"
