// The items of the shipped scenes and English string table (with the Latin terms), loaded once
// for the learn tests.
#pragma once

#include <filesystem>

#include "learn/learn_item.hpp"
#include "platform/content_table.hpp"

namespace soma::testing {

inline const ContentTable& shipped_content() {
    static const ContentTable table = [] {
        ContentTable t;
        t.load_language(std::filesystem::path(SOMA_SOURCE_DIR) / "content", "en");
        return t;
    }();
    return table;
}

inline const learn::LearnCatalogue& shipped_catalogue() {
    static const learn::LearnCatalogue catalogue =
        learn::load_catalogue(std::filesystem::path(SOMA_SOURCE_DIR) / "scenes" / learn::kRoutesFileName, shipped_content());
    return catalogue;
}

}  // namespace soma::testing
