// Fuzzes the model loader: any bytes in a .glb give a model or an AssetError, never a crash.
#include "fuzz_input_file.hpp"
#include "platform/assets.hpp"
#include "platform/model_loader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto file = soma::fuzzing::write_input(soma::fuzzing::scratch_folder(), "model.glb", data, size);
    try {
        soma::load_model(file);
    } catch (const soma::AssetError&) {
    }
    return 0;
}
