// ScriptRegistry: every script class described once, by name: a factory, its fields in
// declaration order and its handlers. Scene files, buttons, CallLater, sessions and the
// lint all go through this description.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/field_traits.hpp"
#include "platform/scene_script.hpp"

namespace soma {

struct FieldInfo {
    std::string name;
    FieldKind kind;
    // Fills the field from a scene-file value; throws BindError when it does not fit.
    std::function<void(SceneScript&, const nlohmann::json&, BindContext&)> bind;
    // Names the field's Refs after the field (called on every new instance).
    std::function<void(SceneScript&)> label;
    // The field as a number (number, integer and boolean fields), else nullopt.
    std::function<std::optional<double>(SceneScript&)> read_number;
    // For object fields: the object it refers to, or nullptr when empty or dead.
    std::function<SceneObject*(SceneScript&)> read_object;
    // What the functions above share (the accessor and the name), kept alive here.
    std::shared_ptr<const void> shared;
};

struct HandlerInfo {
    std::string name;
    std::function<void(SceneScript&)> call;
};

struct ClassInfo {
    std::string name;
    std::function<std::shared_ptr<SceneScript>()> make;
    std::vector<FieldInfo> fields;      // in declaration order
    std::vector<HandlerInfo> handlers;  // in declaration order

    const FieldInfo* field(std::string_view field_name) const;
    const HandlerInfo* handler(std::string_view handler_name) const;
};

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    // A field stored in a member.
    template <class V>
    ClassBuilder& field(std::string name, V T::*member) {
        return field<V>(std::move(name), [member](T& script) -> V& { return script.*member; });
    }
    // A field reached through an accessor (for table-driven classes).
    template <class V>
    ClassBuilder& field(std::string name, std::function<V&(T&)> access) {
        // The accessor and the name, once for the field's four functions, which the FieldInfo
        // keeps: each function captures a plain pointer to them, which lives inside its
        // std::function (no allocation of its own, no copy of the accessor or the name).
        struct Access {
            std::function<V&(T&)> get;
            std::string name;
        };
        auto state = std::make_shared<const Access>(Access{std::move(access), name});
        const Access* shared = state.get();
        FieldInfo info{std::move(name), FieldTraits<V>::kind, {}, {}, {}, {}, std::move(state)};
        info.bind = [shared](SceneScript& s, const nlohmann::json& value, BindContext& context) {
            V& slot = shared->get(static_cast<T&>(s));
            FieldTraits<V>::bind(slot, value, context);
            label_refs(slot, shared->name);
        };
        info.label = [shared](SceneScript& s) { label_refs(shared->get(static_cast<T&>(s)), shared->name); };
        info.read_number = [shared](SceneScript& s) { return FieldTraits<V>::number(shared->get(static_cast<T&>(s))); };
        if constexpr (std::is_same_v<V, Ref<SceneObject>>)
            info.read_object = [shared](SceneScript& s) { return shared->get(static_cast<T&>(s)).try_get(); };
        info_.fields.push_back(std::move(info));
        return *this;
    }
    // A public handler: no arguments, no result.
    ClassBuilder& handler(std::string name, void (T::*method)()) {
        info_.handlers.push_back({std::move(name), [method](SceneScript& s) { (static_cast<T&>(s).*method)(); }});
        return *this;
    }
    ClassBuilder& handler(std::string name, std::function<void(T&)> call) {
        info_.handlers.push_back({std::move(name), [call = std::move(call)](SceneScript& s) { call(static_cast<T&>(s)); }});
        return *this;
    }

private:
    ClassInfo& info_;
};

class ScriptRegistry {
public:
    // Describes class T under `name`; a name registered twice is a programming error (throws).
    template <class T>
    ClassBuilder<T> add(std::string name, std::function<std::shared_ptr<T>()> make = [] { return std::make_shared<T>(); }) {
        ClassInfo& info = insert(std::move(name));
        info.make = [make] {
            std::shared_ptr<SceneScript> made = make();
            // A factory may make a subclass of T, whose hooks T cannot tell.
            if (!made) return made;
            const SceneScript& script = *made;  // named, so that typeid reads no expression
            if (typeid(script) == typeid(T)) made->hooks_ = overridden_hooks<T>();
            return made;
        };
        return ClassBuilder<T>(info);
    }

    // The class named `name`, or nullptr.
    const ClassInfo* find(std::string_view name) const;
    // Every class, in registration order.
    std::vector<const ClassInfo*> classes() const;

    // A new instance of `info`'s class with its Refs labelled; the engine attaches it.
    std::shared_ptr<SceneScript> create(const ClassInfo& info) const;

    // Adds `reset`, which puts one process-wide value of the app (a static field, a cache)
    // back as a fresh start of the program finds it.
    void add_process_reset(std::function<void()> reset) { resets_.push_back(std::move(reset)); }
    // Runs every reset: a new run of the app in the same process (a session's `restart`)
    // then starts from what a new process would.
    void reset_process_state() const {
        for (const auto& reset : resets_) reset();
    }

private:
    ClassInfo& insert(std::string name);
    std::vector<std::unique_ptr<ClassInfo>> classes_;
    std::map<std::string, ClassInfo*, std::less<>> by_name_;
    std::vector<std::function<void()>> resets_;
};

}  // namespace soma
