#include "learn/search_field.hpp"

#include <optional>

#include "learn/learn_text.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"

namespace soma::learn {

namespace {

// A chosen result waits here for its scene to load: the search field of that scene takes it.
struct PendingRoute {
    const Engine* engine = nullptr;
    int scene = -1;
    std::vector<std::string> taps;
};
std::optional<PendingRoute>& pending_route() {
    static std::optional<PendingRoute> pending;
    return pending;
}

// Drops the last UTF-8 character of `text`.
void drop_last_character(std::string& text) {
    while (!text.empty()) {
        unsigned char last = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((last & 0xC0) != 0x80) break;  // not a continuation byte: the character's start
    }
}

}  // namespace

std::shared_ptr<SceneObject> SearchField::part(const std::string& name) const { return Panel->find_child(name); }

void SearchField::OnFrame() {
    auto& pending = pending_route();
    // The scene that chose it may still run this frame: the route waits for its own scene.
    if (pending && pending->engine == &engine() && !engine().load_pending()) {
        if (pending->scene == engine().loaded_scene_index()) route_.assign(pending->taps.begin(), pending->taps.end());
        pending.reset();
    }
    if (!route_.empty()) {
        // One tap a frame: each is delivered at the next frame's input step, and the screen it
        // shows is there by this hook of that frame.
        std::string path = route_.front();
        route_.pop_front();
        auto button = engine().find_object(path);
        if (!button || !button->active_in_hierarchy() || !button->ui) {
            log().error("search: cannot open the result: no visible button " + path);
            route_.clear();
        } else {
            engine().input().tap(button);
        }
    }
    if (overlay_.is_open() && !engine().input().typed_text().empty()) type(engine().input().typed_text());
}

void SearchField::Open() {
    library_ = learn_library(engine());  // built at the first Open; the same one unless the language changed
    overlay_.open(*Panel);
    query_.clear();
    show_results();
}

void SearchField::Close() { overlay_.close(*Panel); }

void SearchField::type(const std::string& typed) {
    bool enter = false;
    for (char c : typed) {
        if (c == '\b') drop_last_character(query_);
        else if (c == '\n' || c == '\r') enter = true;
        else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F && query_.size() < kMaxQueryBytes) query_ += c;
    }
    show_results();
    if (enter && !results_.empty()) choose(0);
}

void SearchField::show_results() {
    results_ = library_ ? library_->index.query(query_, kSlots) : std::vector<SearchResult>{};
    const auto& content = engine().content();
    part("Query")->ui->text = query_.empty() ? say(content, "learn.search.hint") : query_;
    part("Hint")->ui->text = query_.empty() ? say(content, "learn.search.type") : results_.empty() ? say(content, "learn.search.none") : "";
    for (int i = 0; i < kSlots; ++i) {
        auto slot = static_cast<size_t>(i);
        auto button = part("Result" + std::to_string(i + 1));
        auto context = part("Context" + std::to_string(i + 1));
        bool used = slot < results_.size();
        button->set_active(used);
        context->set_active(used);
        if (!used) continue;
        const LearnItem& item = *results_[slot].item;
        button->ui->text = item.title + " (" + library_->catalogue.system_name(item.system) + ")";
        context->ui->text = results_[slot].context;
    }
}

void SearchField::choose(int index) {
    if (index < 0 || static_cast<size_t>(index) >= results_.size()) return;
    const LearnItem& item = *results_[static_cast<size_t>(index)].item;
    log().info("search: opening " + item.key);
    overlay_.close(*Panel);
    // The system's scene starts afresh, so the taps find its screens as a learner would.
    pending_route() = PendingRoute{&engine(), item.scene, item.taps};
    engine().load_scene(item.scene);
}

}  // namespace soma::learn
