// Fuzzes the lint: any scene file, checked with the shipped schema, gives findings, never a
// crash or a hang.
#include "fuzz_scripts.hpp"
#include "fuzz_input_file.hpp"
#include "lint/lint.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    soma::ScriptRegistry& registry = soma::fuzzing::all_scripts();
    const std::filesystem::path root = SOMA_SOURCE_DIR;
    auto folder = soma::fuzzing::scratch_folder() / "scenes";
    soma::fuzzing::write_input(folder, "00-fuzz.json", data, size);
    soma::lint_scenes(registry, {.scenes_dir = folder,
                                 .assets_dir = root / "assets",
                                 .content_dir = root / "content",
                                 .schema = root / "scenes" / "scene.schema.json",
                                 .whole_set = false});
    return 0;
}
