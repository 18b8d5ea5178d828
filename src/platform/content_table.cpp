#include "platform/content_table.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/safe_file.hpp"

namespace soma {

void ContentTable::load_folder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        // Parsed from memory: the library reads a stream a character at a time.
        FileRead read = read_regular_file(file, kMaxContentFileBytes);
        if (!read.ok()) {
            problems_.push_back(file.string() + ": " + read.problem);
            continue;
        }
        nlohmann::json doc = nlohmann::json::parse(read.text, nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) {
            problems_.push_back(file.string() + ": not a JSON object of key to text");
            continue;
        }
        files_.push_back(file.string());
        for (auto& [key, value] : doc.get_ref<nlohmann::json::object_t&>()) {
            if (!value.is_string()) {
                problems_.push_back(file.string() + ": /" + key + ": expected a text");
                continue;
            }
            // The text moves out of the parsed tree; the first file to define a key keeps it.
            auto [entry, added] = entries_.try_emplace(key, std::move(value.get_ref<std::string&>()));
            if (added)
                source_.emplace(entry->first, files_.size() - 1);
            else
                problems_.push_back(file.string() + ": /" + key + ": already defined in " + files_[source_.at(key)]);
        }
    }
}

std::optional<std::string> ContentTable::find(const std::string& key) const {
    auto found = entries_.find(key);
    if (found == entries_.end()) return std::nullopt;
    return found->second;
}

}  // namespace soma
