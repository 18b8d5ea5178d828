// PreferenceStore: the persistent key/value store (integers by key).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace soma {

class PreferenceStore {
public:
    // Whether `key` has a value.
    bool has_key(std::string_view key) const { return values_.count(std::string(key)) > 0; }
    // Stores `value` under `key`.
    void set_int(const std::string& key, int value) { values_[key] = value; }
    std::optional<int> get_int(const std::string& key) const {
        auto found = values_.find(key);
        return found == values_.end() ? std::nullopt : std::optional<int>(found->second);
    }
    // Writes the entries through to storage (nothing to do for an in-memory store).
    void save() {}

private:
    std::map<std::string, int> values_;
};

}  // namespace soma
