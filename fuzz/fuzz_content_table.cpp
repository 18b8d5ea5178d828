// Fuzzes the string tables: any file in a language folder loads or becomes a problem line,
// never a crash; and the one-pass table reader never reads a text otherwise than the full
// JSON parser.
#include <cstdlib>
#include <map>

#include "fuzz_input_file.hpp"
#include "platform/content_table.hpp"
#include "platform/flat_table.hpp"
#include "platform/json_text.hpp"

namespace {

// Aborts when the one-pass reader takes `text` but the full parser reads it otherwise.
void check_flat_reader(std::string_view text) {
    std::string copy(text);  // decoded in place
    auto flat = soma::read_flat_table(copy);
    if (!flat) return;
    nlohmann::json doc;
    try {
        doc = soma::parse_json_text(text);
    } catch (const soma::JsonTextError&) {
        std::abort();
    }
    if (!doc.is_object()) std::abort();
    std::map<std::string_view, const soma::TableEntry*> last;  // the last of a key given twice counts
    for (const auto& entry : *flat) last[entry.key] = &entry;
    if (last.size() != doc.size()) std::abort();
    for (const auto& [key, entry] : last) {
        auto value = doc.find(std::string(key));
        if (value == doc.end()) std::abort();
        bool same = entry->kind == soma::TableEntry::Kind::Null ? value->is_null()
                                                                : value->is_string() && value->get<std::string>() == entry->text;
        if (!same) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check_flat_reader(std::string_view(reinterpret_cast<const char*>(data), size));
    auto folder = soma::fuzzing::scratch_folder() / "en";
    soma::fuzzing::write_input(folder, "table.json", data, size);
    soma::ContentTable table;
    table.load_folder(folder);
    table.find("home.title");
    return 0;
}
