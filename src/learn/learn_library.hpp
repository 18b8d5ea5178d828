// LearnLibrary: the items and the search index of an engine's scenes and string table, built
// once and shared by the scene's search field and practice card, and by later scenes.
#pragma once

#include <memory>

#include "learn/learn_item.hpp"
#include "learn/search_index.hpp"

namespace soma {
class Engine;
}

namespace soma::learn {

struct LearnLibrary {
    explicit LearnLibrary(LearnCatalogue loaded) : catalogue(std::move(loaded)), index(catalogue.items) {}
    LearnLibrary(const LearnLibrary&) = delete;
    LearnLibrary& operator=(const LearnLibrary&) = delete;

    const LearnCatalogue catalogue;
    const SearchIndex index;  // over catalogue.items
};

// The library of `engine`'s routes file and string table, built on the first call and again only
// when either of them is another one (another folder, a changed file, another table). The
// problems of a bad routes file go to `engine`'s log once, as the library is built.
std::shared_ptr<const LearnLibrary> learn_library(Engine& engine);

}  // namespace soma::learn
