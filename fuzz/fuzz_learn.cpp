// Fuzzes what search and practice read from outside: the practice record, the routes file and
// the typed query. The first byte picks which; the rest is the input. Never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "learn/learn_item.hpp"
#include "learn/learner_record.hpp"
#include "learn/search_index.hpp"
#include "platform/content_table.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const soma::ContentTable content = [] {
        soma::ContentTable table;
        table.load_folder(std::filesystem::path(SOMA_SOURCE_DIR) / "content" / "en");
        return table;
    }();
    static const soma::learn::LearnCatalogue shipped =
        soma::learn::load_catalogue(std::filesystem::path(SOMA_SOURCE_DIR) / "scenes" / soma::learn::kRoutesFileName, content);
    static const soma::learn::SearchIndex index(shipped.items);
    if (size == 0) return 0;
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
        case 0: {
            soma::learn::LearnerRecord record;
            if (soma::learn::record_from_text(input, record).empty()) {
                // A record that reads back must write out as it read.
                soma::learn::LearnerRecord again;
                if (!soma::learn::record_from_text(soma::learn::record_to_text(record), again).empty()) __builtin_trap();
            }
            break;
        }
        case 1: {
            auto catalogue = soma::learn::parse_catalogue(input, "fuzz.json", content);
            soma::learn::SearchIndex own(catalogue.items);
            own.query("heart", 6);
            break;
        }
        default: index.query(input.substr(0, 200), 6); break;
    }
    return 0;
}
