// How each kind of script field is filled from a scene file, read and written by sessions.
#pragma once

#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets.hpp"
#include "platform/json_text.hpp"
#include "platform/ref.hpp"
#include "platform/scene_object.hpp"

namespace soma {

// Each value is the `kind` of one FieldTraits specialization below, so a new kind of field needs a
// value here as well as a specialization.
enum class FieldKind { Number, Integer, Boolean, Text, Object, SoundSource, SoundClip, Image, ObjectList, MotionList };

// The name scene files and the lint use for a kind ("object", "sound_clip", ...).
std::string_view to_string(FieldKind kind);

// A field value in a scene file that does not fit its field.
class BindError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Resolves what field values name while a scene loads.
class BindContext {
public:
    virtual ~BindContext() = default;
    // The object at `path` in the scene being loaded (or among the survivors); throws BindError.
    virtual std::shared_ptr<SceneObject> object(const std::string& path) = 0;
    virtual AssetStore& assets() = 0;
};

// Left undefined, so a field whose type has no specialization fails to compile. Each
// specialization gives its `kind`, a `bind` that fills the slot from JSON or throws BindError on a
// value that does not fit, and a `number` that yields the value as a double, or nullopt where the
// field has no numeric form.
template <class V>
struct FieldTraits;

namespace detail {
// `what` brings its own article ("a sound path") because it completes the error message. The
// returned reference points into `value`, so it is good only while that JSON node is alive and
// unchanged.
inline const std::string& expect_string(const nlohmann::json& value, std::string_view what) {
    if (!value.is_string()) throw BindError("expected " + std::string(what) + ", found " + describe_json(value));
    return value.get_ref<const std::string&>();
}
template <class A>
Ref<A> asset_ref(const nlohmann::json& value, std::string_view what, auto&& load) {
    // Null is a legal value here: it gives an empty Ref, and `load` is not called.
    if (value.is_null()) return {};
    try {
        return Ref<A>(load(expect_string(value, what)));
    } catch (const AssetError& error) {
        // A failed load leaves as a BindError, the same type as a value of the wrong kind. The
        // BindError thrown by expect_string is not an AssetError and passes this catch unchanged.
        throw BindError(error.what());
    }
}
}  // namespace detail

template <>
struct FieldTraits<float> {
    static constexpr FieldKind kind = FieldKind::Number;
    static void bind(float& slot, const nlohmann::json& value, BindContext&) {
        // Whole numbers pass too: 3 in the file becomes 3.0f.
        if (!value.is_number()) throw BindError("expected a number, found " + describe_json(value));
        double number = value.get<double>();
        // Checked while still a double, because converting a value beyond float's range is
        // undefined: 1e39 is a valid double but is refused here. The negated `<=` also refuses
        // NaN, for which the comparison is false.
        if (!(std::fabs(number) <= std::numeric_limits<float>::max()))
            throw BindError("the number " + value.dump() + " is out of range (at most 3.4e38 either way)");
        slot = static_cast<float>(number);
    }
    static std::optional<double> number(const float& slot) { return slot; }
};

template <>
struct FieldTraits<int> {
    static constexpr FieldKind kind = FieldKind::Integer;
    static void bind(int& slot, const nlohmann::json& value, BindContext&) {
        // The test is on how the number is stored, not on its value: 2.0 is held as a
        // floating-point number and is refused.
        if (!value.is_number_integer()) throw BindError("expected an integer, found " + describe_json(value));
        // The JSON library keeps signed and unsigned integers apart, so each is compared in its
        // own type. Read as signed, 18446744073709551615 would become -1 and seem to fit.
        bool fits = value.is_number_unsigned()
                        ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                        : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                              value.get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) throw BindError("the number " + value.dump() + " is out of range (-2147483648 to 2147483647)");
        // Past the check, either stored form fits an int64, so one read serves both.
        slot = static_cast<int>(value.get<std::int64_t>());
    }
    static std::optional<double> number(const int& slot) { return slot; }
};

template <>
struct FieldTraits<bool> {
    static constexpr FieldKind kind = FieldKind::Boolean;
    static void bind(bool& slot, const nlohmann::json& value, BindContext&) {
        if (!value.is_boolean()) throw BindError("expected true or false, found " + describe_json(value));
        slot = value.get<bool>();
    }
    static std::optional<double> number(const bool& slot) { return slot ? 1.0 : 0.0; }
};

template <>
struct FieldTraits<std::string> {
    static constexpr FieldKind kind = FieldKind::Text;
    static void bind(std::string& slot, const nlohmann::json& value, BindContext&) {
        // An empty text is accepted but null is not: expect_string throws for it, unlike in the
        // single Ref fields, where null means an empty Ref.
        slot = detail::expect_string(value, "a text");
    }
    static std::optional<double> number(const std::string&) { return std::nullopt; }
};

template <>
struct FieldTraits<Ref<SceneObject>> {
    static constexpr FieldKind kind = FieldKind::Object;
    static void bind(Ref<SceneObject>& slot, const nlohmann::json& value, BindContext& context) {
        // The path is resolved before the assignment, so the slot keeps its old value when the
        // lookup throws.
        slot = value.is_null() ? Ref<SceneObject>() : Ref<SceneObject>(context.object(detail::expect_string(value, "an object path")));
    }
    static std::optional<double> number(const Ref<SceneObject>&) { return std::nullopt; }
};

template <>
struct FieldTraits<Ref<SoundSource>> {
    static constexpr FieldKind kind = FieldKind::SoundSource;
    static void bind(Ref<SoundSource>& slot, const nlohmann::json& value, BindContext& context) {
        if (value.is_null()) return void(slot = {});
        const auto& path = detail::expect_string(value, "an object path");
        auto target = context.object(path);
        // The file names the object, not the source itself, so an object lacking one is an error;
        // only an explicit null gives an empty Ref.
        if (!target->sound_source) throw BindError("object '" + path + "' has no sound_source");
        slot = Ref<SoundSource>(target->sound_source);
    }
    static std::optional<double> number(const Ref<SoundSource>&) { return std::nullopt; }
};

template <>
struct FieldTraits<Ref<SoundClip>> {
    static constexpr FieldKind kind = FieldKind::SoundClip;
    static void bind(Ref<SoundClip>& slot, const nlohmann::json& value, BindContext& context) {
        slot = detail::asset_ref<SoundClip>(value, "a sound path", [&](const std::string& p) { return context.assets().sound(p); });
    }
    static std::optional<double> number(const Ref<SoundClip>&) { return std::nullopt; }
};

template <>
struct FieldTraits<Ref<ImageAsset>> {
    static constexpr FieldKind kind = FieldKind::Image;
    static void bind(Ref<ImageAsset>& slot, const nlohmann::json& value, BindContext& context) {
        slot = detail::asset_ref<ImageAsset>(value, "an image path", [&](const std::string& p) { return context.assets().image(p); });
    }
    static std::optional<double> number(const Ref<ImageAsset>&) { return std::nullopt; }
};

template <>
struct FieldTraits<std::vector<Ref<SceneObject>>> {
    static constexpr FieldKind kind = FieldKind::ObjectList;
    static void bind(std::vector<Ref<SceneObject>>& slot, const nlohmann::json& value, BindContext& context) {
        // Null is refused for the list as a whole; a list without entries is written as [].
        if (!value.is_array()) throw BindError("expected a list of object paths, found " + describe_json(value));
        // The file's list replaces the slot's contents rather than adding to them. If a later
        // entry throws, the slot is left with the entries bound before it.
        slot.clear();
        for (const auto& item : value) {
            Ref<SceneObject> entry;
            // Entries follow the rules of a single object field, so a null entry keeps its place:
            // ["a", null, "b"] gives three Refs, the middle one empty, and "b" stays at index 2.
            FieldTraits<Ref<SceneObject>>::bind(entry, item, context);
            slot.push_back(entry);
        }
    }
    static std::optional<double> number(const std::vector<Ref<SceneObject>>&) { return std::nullopt; }
};

template <>
struct FieldTraits<std::vector<Ref<MotionClip>>> {
    static constexpr FieldKind kind = FieldKind::MotionList;
    static void bind(std::vector<Ref<MotionClip>>& slot, const nlohmann::json& value, BindContext& context) {
        if (!value.is_array()) throw BindError("expected a list of clip names, found " + describe_json(value));
        slot.clear();
        // As in the object list, a null entry becomes an empty Ref instead of being skipped, so
        // indices match the file.
        for (const auto& item : value)
            slot.push_back(item.is_null() ? Ref<MotionClip>() : Ref<MotionClip>(context.assets().motion(detail::expect_string(item, "a clip name"))));
    }
    static std::optional<double> number(const std::vector<Ref<MotionClip>>&) { return std::nullopt; }
};

// Labels a field's Refs with the field's name, so a null-reference line can name it.
inline void label_refs(float&, const std::string&) {}
// Fields that hold no Ref have nothing to label; the empty overloads let the same call be made for
// any field type that has traits.
inline void label_refs(int&, const std::string&) {}
inline void label_refs(bool&, const std::string&) {}
inline void label_refs(std::string&, const std::string&) {}
template <class T>
void label_refs(Ref<T>& ref, const std::string& name) { ref.set_label(name); }
template <class T>
void label_refs(std::vector<Ref<T>>& refs, const std::string& name) {
    // Entries are named by position: the second one of a field "doors" becomes "doors[1]". Only
    // entries present now get a label, so this has to run after bind, which rebuilds the list.
    for (size_t i = 0; i < refs.size(); ++i) refs[i].set_label(name + "[" + std::to_string(i) + "]");
}

}  // namespace soma
