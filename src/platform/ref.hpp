// Ref<T>: a non-owning handle to an engine-owned object that is empty, live or dead.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace soma {

// Thrown when a script uses an empty or dead Ref. The engine catches it at the
// boundary of every hook and handler and writes one error line.
class NullReference : public std::runtime_error {
public:
    explicit NullReference(std::string what) : std::runtime_error(std::move(what)) {}
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& target) : target_(target), assigned_(target != nullptr) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const std::shared_ptr<U>& target) : target_(std::shared_ptr<T>(target)), assigned_(target != nullptr) {}

    // Never assigned (left empty in the scene).
    bool empty() const { return !assigned_; }
    // Assigned and its object still exists.
    bool alive() const { return assigned_ && !target_.expired(); }
    // Assigned once, but its object was destroyed.
    bool dead() const { return assigned_ && target_.expired(); }

    // The object; throws NullReference when empty or dead.
    T& get() const {
        if (auto locked = target_.lock()) return *locked;
        throw NullReference(describe());
    }
    T* operator->() const { return &get(); }
    T& operator*() const { return get(); }
    // The object or nullptr; never throws.
    T* try_get() const { return target_.lock().get(); }
    std::shared_ptr<T> lock() const { return target_.lock(); }

    // Names the field that holds this Ref, for the error line.
    void set_label(std::string label) { label_ = std::move(label); }
    const std::string& label() const { return label_; }

    bool operator==(const Ref& other) const { return try_get() == other.try_get() && assigned_ == other.assigned_; }

private:
    std::string describe() const {
        std::string what = empty() ? "reference is not assigned" : "referenced object was destroyed";
        return label_.empty() ? what : "field '" + label_ + "': " + what;
    }

    std::weak_ptr<T> target_;
    bool assigned_ = false;
    std::string label_;
};

// True when `ref` refers to a live object.
template <class T>
bool alive(const Ref<T>& ref) {
    return ref.alive();
}

}  // namespace soma
