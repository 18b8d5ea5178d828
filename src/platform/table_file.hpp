// Reading a string table file: a flat JSON object from a regular file of bounded size.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/flat_table.hpp"

namespace soma {

// The largest table file taken (a whole system's texts are well under 100 KiB).
inline constexpr std::uintmax_t kMaxTableFileBytes = 4u << 20;

// Reads `file` as one JSON object into `doc`. Returns "" on success, else the problem
// ("is not a regular file", "is larger than 4 MiB", "is not a JSON object ..."). Opens only
// regular files, never following a link to something else.
std::string read_table_file(const std::filesystem::path& file, nlohmann::json& doc);

// Reads `file` as one JSON object into `entries`, with the same checks and problems as
// read_table_file. The entries view `text`, which the caller keeps while it uses them (moving
// the string may move a short one's characters). A table of texts (and nulls) is read without
// building a document, its entries in the order written: a key given twice comes twice, and
// the last one counts.
std::string read_table_entries(const std::filesystem::path& file, std::string& text, std::vector<TableEntry>& entries);

// The *.json files of `folder` that are regular files, sorted by name; empty when there is no
// such folder.
std::vector<std::filesystem::path> table_files(const std::filesystem::path& folder);

}  // namespace soma
