// Fuzzes the lint: any scene file, checked with the shipped schema, gives findings, never a
// crash or a hang.
#include "app/register_all.hpp"
#include "fuzz_input_file.hpp"
#include "lint/lint.hpp"
#include "platform/script_registry.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static soma::ScriptRegistry registry = [] {
        soma::ScriptRegistry r;
        soma::register_all_scripts(r);
        return r;
    }();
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
