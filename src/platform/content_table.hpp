// ContentTable: the texts a learner reads, by key, from content/<language>/*.json.
// Scene texts written "@key" are looked up here when the scene loads.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace soma {

// A content file larger than this is refused (the largest shipped is a few tens of KB).
inline constexpr std::size_t kMaxContentFileBytes = 8u << 20;

class ContentTable {
public:
    // Loads every *.json file in `folder` (flat objects of key to text). A missing folder gives
    // an empty table; a bad file or a key defined twice is reported in problems().
    void load_folder(const std::filesystem::path& folder);

    // The text for `key`, or nullopt.
    std::optional<std::string> find(const std::string& key) const;
    const std::map<std::string, std::string>& entries() const { return entries_; }
    // One line per file or key that could not be taken, naming the file.
    const std::vector<std::string>& problems() const { return problems_; }

private:
    std::map<std::string, std::string> entries_;
    std::map<std::string_view, size_t> source_;  // key (viewing entries_) -> the file it came from
    std::vector<std::string> files_;             // the files read, in order
    std::vector<std::string> problems_;
};

}  // namespace soma
