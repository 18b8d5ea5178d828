// Fuzzes the string tables: any file in a language folder loads or becomes a problem line,
// never a crash.
#include "fuzz_input_file.hpp"
#include "platform/content_table.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto folder = soma::fuzzing::scratch_folder() / "en";
    soma::fuzzing::write_input(folder, "table.json", data, size);
    soma::ContentTable table;
    table.load_folder(folder);
    table.find("home.title");
    return 0;
}
