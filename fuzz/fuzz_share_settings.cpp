// Fuzzes the reader of the Java bridge's settings file: any bytes give settings or a
// SettingsError, never a crash.
#include "ads/share_settings.hpp"
#include "fuzz_input_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto file = soma::fuzzing::write_input(soma::fuzzing::scratch_folder(), "java-bridge.json", data, size);
    try {
        soma::read_share_settings(file);
    } catch (const soma::SettingsError&) {
    }
    return 0;
}
