// A flat JSON object of key to text read in one pass, without building a document: the
// shape of every string table. Anything else is left to the full JSON parser.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace soma {

// One key of a flat table and its value, as views of the text they were read from.
struct TableEntry {
    enum class Kind { Text, Null, Other };
    std::string_view key;
    Kind kind = Kind::Text;
    std::string_view text;  // the value when kind is Text
};

// Reads `text` when it is exactly one JSON object whose values are all texts or null: decodes
// its keys and texts in place (escapes make a text shorter, never longer), so the entries are
// views of `text`, in the order written (a key given twice appears twice: the last one counts,
// as with the full parser). Returns nullopt for anything else (another value, a fault, a
// byte-order mark), `text` then possibly changed: read it again and give it to the full parser,
// which takes or names it. Never returns entries that the full parser would read differently.
std::optional<std::vector<TableEntry>> read_flat_table(std::string& text);

}  // namespace soma
