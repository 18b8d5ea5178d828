// The glTF reader's header, configured once for every file that includes it: no image decoding
// and no file access of its own (a model is one .glb the engine reads itself).
#pragma once

#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_FS
#include <tiny_gltf.h>
