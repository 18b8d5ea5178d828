// Reading a model made of named parts from a binary glTF file (.glb): one named node a part.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/model.hpp"

namespace soma {

// Limits on what a model file may hold; a file beyond them is refused, not read.
struct ModelLimits {
    std::size_t max_file_bytes = 32u << 20;
    std::size_t max_parts = 512;
    std::size_t max_triangles = 2'000'000;
    int max_node_depth = 16;
};

// Reads the .glb at `file`. Each node with a mesh of triangles becomes a part named after the
// node (its transform applied); its label anchor is the node's extras "anchor" [x, y, z] in the
// node's space, else the centre of its bounds. The file's right-handed space is mirrored in x
// into the engine's: a model that faces +z keeps its own left on the viewer's right. Throws AssetError naming `file` and the place
// in it on anything malformed, over the limits, or not a regular file.
Model load_model(const std::filesystem::path& file, const ModelLimits& limits = {});

}  // namespace soma
