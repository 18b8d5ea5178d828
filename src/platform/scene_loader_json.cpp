/*
 * Records parser events as a flat run of entries in document order, with the characters of texts
 * and keys gathered in one string. An object or list is one entry followed by its contents;
 * `close` fills in where they end, so a view can step over a nested value without reading it.
 * Marks let a caller drop what it has finished with and reuse the memory, and `keep` copies a
 * value out before that happens.
 */
#include "platform/scene_loader_json.hpp"

#include "platform/json_text.hpp"

namespace soma {

// Counts already raised in a container that stays open are not lowered again, so a value meant to
// be dropped has to start with `open_apart`.
void RecordedJson::truncate(const Mark& mark) {
    entries_.resize(mark.entries);
    text_.resize(mark.text);
    open_.resize(mark.open);
}

// Only the innermost open container counts the value: for {"a":[1,2]} the object ends with count 1
// and the list with 2.
void RecordedJson::add(Entry entry) {
    if (!open_.empty()) ++entries_[open_.back()].count;
    entries_.push_back(entry);
}

void RecordedJson::null() {
    Entry entry{.kind = Kind::Null};
    entry.integer = 0;
    add(entry);
}

void RecordedJson::boolean(bool value) {
    Entry entry{.kind = Kind::Boolean, .flag = value};
    entry.integer = 0;
    add(entry);
}

void RecordedJson::integer(std::int64_t value) {
    Entry entry{.kind = Kind::Integer};
    entry.integer = value;
    add(entry);
}

void RecordedJson::unsigned_integer(std::uint64_t value) {
    Entry entry{.kind = Kind::Unsigned};
    entry.unsigned_integer = value;
    add(entry);
}

void RecordedJson::floating(double value) {
    Entry entry{.kind = Kind::Float};
    entry.floating = value;
    add(entry);
}

void RecordedJson::text(std::string_view value) {
    Entry entry{.kind = Kind::Text};
    // The offset is taken before the append. Offsets, unlike pointers, still hold when `text_`
    // reallocates.
    entry.text = {static_cast<std::uint32_t>(text_.size()), static_cast<std::uint32_t>(value.size())};
    text_.append(value);
    add(entry);
}

void RecordedJson::key(std::string_view name) {
    // A key is not a value of the object: it does not count.
    Entry entry{.kind = Kind::Text};
    entry.text = {static_cast<std::uint32_t>(text_.size()), static_cast<std::uint32_t>(name.size())};
    text_.append(name);
    entries_.push_back(entry);
}

void RecordedJson::open(Kind kind) {
    Entry entry{.kind = kind};
    entry.count = 0;
    // Added before it goes on `open_`, so that it counts in its parent and not in itself.
    add(entry);
    open_.push_back(static_cast<std::uint32_t>(entries_.size() - 1));
}

void RecordedJson::open_apart(Kind kind) {
    Entry entry{.kind = kind};
    entry.count = 0;
    entries_.push_back(entry);
    open_.push_back(static_cast<std::uint32_t>(entries_.size() - 1));
}

void RecordedJson::close() {
    entries_[open_.back()].end = static_cast<std::uint32_t>(entries_.size());
    open_.pop_back();
}

JsonView RecordedJson::at(std::size_t index) const { return JsonView(*this, index); }

// The end is computed before anything is appended, and each entry is copied by value, so growth of
// `entries_` does not disturb the loop when `value` lies in this same buffer.
std::size_t RecordedJson::keep(const JsonView& value) {
    const std::size_t start = entries_.size();
    const std::size_t first = value.index_, past = value.next();
    for (std::size_t at = first; at < past; ++at) {
        Entry entry = value.doc_->entries_[at];
        // Ends are absolute positions and must move with the copy: an end of 14 in a value copied
        // from entry 10 to entry 3 becomes 7. The comparison relies on Object and List being the
        // last kinds.
        if (entry.kind >= Kind::Object) entry.end = static_cast<std::uint32_t>(entry.end - first + start);
        if (entry.kind == Kind::Text) {
            auto text = std::string_view(value.doc_->text_).substr(entry.text.offset, entry.text.size);
            entry.text.offset = static_cast<std::uint32_t>(text_.size());
            text_.append(text);
        }
        entries_.push_back(entry);
    }
    return start;
}

std::string_view JsonView::text() const {
    const auto& span = entry().text;
    return std::string_view(doc_->text_).substr(span.offset, span.size);
}

double JsonView::number() const {
    switch (kind()) {
        case Kind::Integer: return static_cast<double>(entry().integer);
        case Kind::Unsigned: return static_cast<double>(entry().unsigned_integer);
        default: return entry().floating;
    }
}

std::optional<JsonView> JsonView::member(std::string_view name) const {
    std::optional<JsonView> found;
    // Visits every member without stopping at a match, so {"a":1,"a":2} gives 2.
    for_each_member([&](std::string_view key, JsonView value) {
        if (key == name) found = value;
    });
    return found;
}

nlohmann::json JsonView::to_json() const {
    switch (kind()) {
        case Kind::Null: return nullptr;
        case Kind::Boolean: return boolean();
        case Kind::Integer: return entry().integer;
        case Kind::Unsigned: return entry().unsigned_integer;
        case Kind::Float: return entry().floating;
        case Kind::Text: return std::string(text());
        case Kind::Object: {
            auto object = nlohmann::json::object();
            for_each_member([&](std::string_view key, JsonView value) { object[std::string(key)] = value.to_json(); });
            return object;
        }
        case Kind::List: {
            auto list = nlohmann::json::array();
            for_each_element([&](JsonView element) { list.push_back(element.to_json()); });
            return list;
        }
    }
    return nullptr;
}

std::string describe_json(const JsonView& value) {
    if (value.is_object()) return "an object";
    if (value.is_array()) return "a list";
    if (value.is_string()) return "a text";
    // Only null, booleans and numbers get here, so no tree is built just to name a kind.
    return describe_json(value.to_json());
}

}  // namespace soma
