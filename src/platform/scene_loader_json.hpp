// RecordedJson: JSON values written from a parser's events into one flat, reusable buffer and
// read back through JsonView, so that the scene loader holds one object's members at a time
// instead of a parsed tree of the whole file.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace soma {

class JsonView;

class RecordedJson {
public:
    enum class Kind : std::uint8_t { Null, Boolean, Integer, Unsigned, Float, Text, Object, List };

    // Where the buffer stands; `truncate` goes back to it and drops everything written since.
    struct Mark {
        std::size_t entries = 0;
        std::size_t text = 0;
        std::size_t open = 0;
    };
    Mark mark() const { return {entries_.size(), text_.size(), open_.size()}; }
    void truncate(const Mark& mark);

    // Value events, in document order; a member of an object is a key followed by its value.
    void null();
    void boolean(bool value);
    void integer(std::int64_t value);
    void unsigned_integer(std::uint64_t value);
    void floating(double value);
    void text(std::string_view value);
    void key(std::string_view name);
    // Opens an object or a list; `close` ends the innermost one open.
    void open(Kind kind);
    // Opens an object or a list that is not a value of the one open around it (a value read
    // apart, and dropped by `truncate` before the outer one goes on).
    void open_apart(Kind kind);
    void close();
    // How many objects and lists are open.
    std::size_t open_count() const { return open_.size(); }

    // The value written at entry `index` (a mark's `entries` before the value was written).
    JsonView at(std::size_t index) const;
    // Copies `value` (from any buffer) to the end of this one, apart from what is open;
    // returns the entry it starts at.
    std::size_t keep(const JsonView& value);

private:
    friend class JsonView;
    struct Entry {
        Kind kind;
        bool flag = false;
        // Objects and lists: the entry past their contents, and how many values they hold.
        std::uint32_t end = 0;
        union {
            std::int64_t integer;
            std::uint64_t unsigned_integer;
            double floating;
            struct {
                std::uint32_t offset;
                std::uint32_t size;
            } text;
            std::uint32_t count;
        };
    };
    void add(Entry entry);

    std::vector<Entry> entries_;
    std::string text_;               // every text and key, back to back
    std::vector<std::uint32_t> open_;  // the objects and lists not yet closed
};

// A value in a RecordedJson, valid until the buffer is truncated before it.
class JsonView {
public:
    using Kind = RecordedJson::Kind;
    Kind kind() const { return entry().kind; }
    bool is_object() const { return kind() == Kind::Object; }
    bool is_array() const { return kind() == Kind::List; }
    bool is_string() const { return kind() == Kind::Text; }
    bool is_boolean() const { return kind() == Kind::Boolean; }
    bool is_number() const { return kind() == Kind::Integer || kind() == Kind::Unsigned || kind() == Kind::Float; }
    bool is_number_float() const { return kind() == Kind::Float; }
    bool is_number_unsigned() const { return kind() == Kind::Unsigned; }

    // Scalars; each asks for the matching kind.
    bool boolean() const { return entry().flag; }
    std::string_view text() const;
    // Any number, as a double.
    double number() const;
    std::int64_t integer() const { return kind() == Kind::Unsigned ? static_cast<std::int64_t>(entry().unsigned_integer) : entry().integer; }
    std::uint64_t unsigned_integer() const { return entry().unsigned_integer; }

    // How many elements a list holds, or members an object (a repeated key counts each time).
    std::size_t size() const { return entry().count; }
    // The member `name` of an object (the last one when a key repeats, as a parsed object
    // keeps it), or nullopt.
    std::optional<JsonView> member(std::string_view name) const;
    // Calls `visit(std::string_view key, JsonView value)` for each member of an object in file order.
    template <class F>
    void for_each_member(F&& visit) const;
    // Calls `visit(JsonView element)` for each element of a list.
    template <class F>
    void for_each_element(F&& visit) const;

    // The value as a parsed document (objects keep the last of repeated keys).
    nlohmann::json to_json() const;

private:
    friend class RecordedJson;
    JsonView(const RecordedJson& doc, std::size_t index) : doc_(&doc), index_(index) {}
    const RecordedJson::Entry& entry() const { return doc_->entries_[index_]; }
    // The entry just past this value.
    std::size_t next() const { return entry().kind >= Kind::Object ? entry().end : index_ + 1; }

    const RecordedJson* doc_;
    std::size_t index_;
};

// A short description of a value's kind for messages, as describe_json words it.
std::string describe_json(const JsonView& value);

template <class F>
void JsonView::for_each_member(F&& visit) const {
    for (std::size_t at = index_ + 1; at < entry().end;) {
        JsonView key(*doc_, at);
        JsonView value(*doc_, at + 1);
        at = value.next();
        visit(key.text(), value);
    }
}

template <class F>
void JsonView::for_each_element(F&& visit) const {
    for (std::size_t at = index_ + 1; at < entry().end;) {
        JsonView element(*doc_, at);
        at = element.next();
        visit(element);
    }
}

}  // namespace soma
