#include "platform/content_table.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/json_text.hpp"
#include "platform/safe_file.hpp"

namespace soma {

namespace {
// A string table of a few thousand texts is well under this.
constexpr std::size_t kMaxTableFileBytes = 4u << 20;
}  // namespace

void ContentTable::load_folder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        FileRead read = read_regular_file(file, kMaxTableFileBytes);
        if (!read.ok()) {
            problems_.push_back(file.string() + ": " + read.problem);
            continue;
        }
        nlohmann::json doc;
        try {
            doc = parse_json_text(read.text);
        } catch (const JsonTextError& error) {
            problems_.push_back(file.string() + ": " + error.what());
            continue;
        }
        if (!doc.is_object()) {
            problems_.push_back(file.string() + ": not a JSON object of key to text");
            continue;
        }
        for (const auto& [key, value] : doc.items()) {
            if (!value.is_string()) {
                problems_.push_back(file.string() + ": /" + key + ": expected a text");
            } else if (auto earlier = source_.find(key); earlier != source_.end()) {
                problems_.push_back(file.string() + ": /" + key + ": already defined in " + earlier->second);
            } else {
                entries_[key] = value.get<std::string>();
                source_[key] = file.string();
            }
        }
    }
}

std::optional<std::string> ContentTable::find(const std::string& key) const {
    auto found = entries_.find(key);
    if (found == entries_.end()) return std::nullopt;
    return found->second;
}

}  // namespace soma
