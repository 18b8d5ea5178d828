// Fuzzes the preferences reader: any file content gives a usable store (the entries, or an
// empty store with the damaged file set aside), never a crash.
#include "fuzz_input_file.hpp"
#include "platform/preference_store.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto folder = soma::fuzzing::scratch_folder() / "prefs";
    std::filesystem::remove_all(folder);
    soma::fuzzing::write_input(folder, soma::PreferenceStore::kFileName, data, size);
    soma::PreferenceStore store(folder);
    store.has_key("FirstRun");
    return 0;
}
