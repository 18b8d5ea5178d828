#include "learn/learn_library.hpp"

#include <mutex>

#include "platform/engine.hpp"
#include "platform/log.hpp"

namespace soma::learn {

namespace {

// What the last library was built from.
struct Source {
    std::filesystem::path file;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type changed{};
    const ContentTable* content = nullptr;
    std::string language;  // a switch of language keeps the table's place and size
    std::size_t entries = 0;
    bool operator==(const Source&) const = default;
};

Source source_of(const Engine& engine) {
    Source source;
    source.file = engine.config().scenes_dir / kRoutesFileName;
    std::error_code ec;
    source.size = std::filesystem::file_size(source.file, ec);
    source.changed = std::filesystem::last_write_time(source.file, ec);
    source.content = &engine.content();
    source.language = engine.content().language();
    source.entries = engine.content().entries().size();
    return source;
}

}  // namespace

std::shared_ptr<const LearnLibrary> learn_library(Engine& engine) {
    static std::mutex guard;
    static Source last;
    static std::shared_ptr<const LearnLibrary> library;
    std::lock_guard lock(guard);
    Source source = source_of(engine);
    if (!library || !(source == last)) {
        library = std::make_shared<const LearnLibrary>(load_catalogue(source.file, engine.content()));
        last = source;
        // Said once, here: the scenes that share the library after it need not repeat it.
        for (const auto& problem : library->catalogue.problems) engine.log().error("search: " + problem);
    }
    return library;
}

}  // namespace soma::learn
