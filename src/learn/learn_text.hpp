// Learner-facing texts of search and practice, from the string table, with {name} fields.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "platform/content_table.hpp"

namespace soma::learn {

// The text of `key` with each {field} replaced; the key itself when the table lacks it.
inline std::string say(const ContentTable& content, const std::string& key,
                       std::initializer_list<std::pair<const char*, std::string>> fields = {}) {
    std::string text = content.find(key).value_or(key);
    for (const auto& [field, value] : fields) {
        const std::string mark = std::string("{") + field + "}";
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    }
    return text;
}

}  // namespace soma::learn
