// ChildIndex: the first position of each name among an object's children, in one flat
// open-addressed table. A look-up probes contiguous memory and confirms a match with a
// single comparison of names, so a large scene is not a walk through scattered nodes.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace soma {

class ChildIndex {
public:
    static constexpr std::uint32_t kNone = ~std::uint32_t{0};

    // Records `position` for `name` unless the name has a position already; returns whether
    // it did. `name_at(p)` gives the name at position p.
    template <class NameAt>
    bool insert(std::string_view name, std::uint32_t position, const NameAt& name_at);
    // The first position recorded for `name`, or kNone.
    template <class NameAt>
    std::uint32_t find(std::string_view name, const NameAt& name_at) const;
    std::size_t size() const { return size_; }

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t position = kNone;  // kNone: empty
    };
    static std::uint32_t hash_of(std::string_view name) {
        // Widened first: size_t has 32 bits in the browser build, where a shift by 32 is undefined.
        auto full = static_cast<std::uint64_t>(std::hash<std::string_view>{}(name));
        return static_cast<std::uint32_t>(full ^ (full >> 32));
    }
    void grow();

    std::vector<Slot> slots_;  // a power of two long, at most half full
    std::size_t size_ = 0;
};

template <class NameAt>
bool ChildIndex::insert(std::string_view name, std::uint32_t position, const NameAt& name_at) {
    if ((size_ + 1) * 2 > slots_.size()) grow();
    const std::uint32_t hash = hash_of(name);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        Slot& slot = slots_[at];
        if (slot.position == kNone) {
            slot = {hash, position};
            ++size_;
            return true;
        }
        if (slot.hash == hash && name_at(slot.position) == name) return false;
    }
}

template <class NameAt>
std::uint32_t ChildIndex::find(std::string_view name, const NameAt& name_at) const {
    if (slots_.empty()) return kNone;
    const std::uint32_t hash = hash_of(name);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.position == kNone) return kNone;
        if (slot.hash == hash && name_at(slot.position) == name) return slot.position;
    }
}

inline void ChildIndex::grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    const std::size_t mask = slots_.size() - 1;
    // The stored hashes place every entry again without reading a name.
    for (const Slot& slot : old) {
        if (slot.position == kNone) continue;
        std::size_t at = slot.hash & mask;
        while (slots_[at].position != kNone) at = (at + 1) & mask;
        slots_[at] = slot;
    }
}

}  // namespace soma
