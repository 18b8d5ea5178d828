#include "platform/scene_loader.hpp"

#include <dirent.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <initializer_list>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/content_table.hpp"
#include "platform/json_text.hpp"
#include "platform/model.hpp"
#include "platform/safe_file.hpp"
#include "platform/scene_loader_json.hpp"
#include "platform/script_registry.hpp"

namespace soma {

namespace {

using nlohmann::json;
using Value = JsonView;

// Thrown inside the loader with the JSON path; turned into a SceneError with the file name.
// A message that names an object by path is finished once the scene is whole: `message`,
// the path of `object`, then `after`.
struct PlaceError {
    std::string place;
    std::string message;
    std::shared_ptr<const SceneObject> object = nullptr;
    std::string after = {};
    std::string text() const { return object ? message + object->path() + after : message; }
};

[[noreturn]] void fail(const std::string& place, const std::string& message) { throw PlaceError{place, message}; }

// The keys an object of the scene may have. Key lists are short: a scan beats a set, and
// checking them allocates nothing.
using Keys = std::initializer_list<std::string_view>;
const Keys kObjectKeys = {"name", "active", "tag", "position", "rotation", "scale", "camera", "box_collider",
                          "animation", "sound_source", "mesh", "ui", "scripts", "children"};

// Reports the unknown key that comes first in the order a parsed object sorts its keys.
void check_keys(const Value& node, Keys allowed, const std::string& place) {
    if (!node.is_object()) fail(place, "expected an object, found " + describe_json(node));
    std::optional<std::string_view> unknown;
    node.for_each_member([&](std::string_view key, const Value&) {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end() && (!unknown || key < *unknown)) unknown = key;
    });
    if (unknown) fail(place + "/" + std::string(*unknown), "unknown key '" + std::string(*unknown) + "'");
}

std::optional<Value> member(const Value& node, std::string_view key) { return node.member(key); }

// A number that fits a float; anything larger would become infinity in the engine. The
// place is only worded when there is a fault to report.
template <class Place>
float finite_float(const Value& value, const Place& place) {
    if (!value.is_number()) fail(place(), "expected a number");
    double number = value.number();
    if (!(std::fabs(number) <= std::numeric_limits<float>::max()))
        fail(place(), "the number " + value.to_json().dump() + " is out of range (at most 3.4e38 either way)");
    return static_cast<float>(number);
}

float number_at(const Value& node, const char* key, float fallback, const std::string& place) {
    auto value = member(node, key);
    if (!value) return fallback;
    return finite_float(*value, [&] { return place + "/" + key; });
}

// A whole number within an int; a fraction or a value out of range is refused, not truncated.
int int_at(const Value& node, const char* key, int fallback, const std::string& place) {
    auto found = member(node, key);
    if (!found) return fallback;
    const Value& value = *found;
    constexpr double kLow = std::numeric_limits<int>::min(), kHigh = std::numeric_limits<int>::max();
    if (!value.is_number()) fail(place + "/" + key, "expected a whole number");
    double number = value.number();
    if (value.is_number_float() && number != std::floor(number))
        fail(place + "/" + key, "expected a whole number, found " + value.to_json().dump());
    bool fits = value.is_number_unsigned() ? value.unsigned_integer() <= static_cast<std::uint64_t>(kHigh)
                                           : (number >= kLow && number <= kHigh);
    if (!fits) fail(place + "/" + key, "the number " + value.to_json().dump() + " is out of range (-2147483648 to 2147483647)");
    return value.is_number_float() ? static_cast<int>(number) : static_cast<int>(value.integer());
}

bool bool_at(const Value& node, const char* key, bool fallback, const std::string& place) {
    auto value = member(node, key);
    if (!value) return fallback;
    if (!value->is_boolean()) fail(place + "/" + key, "expected true or false");
    return value->boolean();
}

std::string string_at(const Value& node, const char* key, const std::string& fallback, const std::string& place) {
    auto value = member(node, key);
    if (!value) return fallback;
    if (!value->is_string()) fail(place + "/" + key, "expected a text");
    return std::string(value->text());
}

template <size_t N>
std::array<float, N> numbers_at(const Value& node, const char* key, std::array<float, N> fallback, const std::string& place) {
    auto found = member(node, key);
    if (!found) return fallback;
    const Value& list = *found;
    if (!list.is_array() || list.size() != N) fail(place + "/" + key, "expected a list of " + std::to_string(N) + " numbers");
    std::array<float, N> out{};
    size_t i = 0;
    list.for_each_element([&](const Value& element) {
        out[i] = finite_float(element, [&] { return place + "/" + key + "/" + std::to_string(i); });
        ++i;
    });
    return out;
}

glm::vec3 vec3_at(const Value& node, const char* key, glm::vec3 fallback, const std::string& place) {
    auto v = numbers_at<3>(node, key, {fallback.x, fallback.y, fallback.z}, place);
    return {v[0], v[1], v[2]};
}

// How far a builder's lists of faults and pending work have grown.
struct Marks {
    size_t faults = 0, scripts = 0, taps = 0, warnings = 0;
};

// A list of scene objects as the file streams it: the scene's roots or an object's children.
struct ObjectList {
    const std::string* owner_place;  // "" for the roots, "/objects/4" for the children of that object
    const char* key;                 // "objects" or "children"
    SceneObject* owner = nullptr;    // the object whose children they are; null for the roots
    size_t next = 0;                 // the index of the next element
    bool read = false;               // a list under this key was read before
    Marks started;                   // the builder's marks when the list began

    std::string element_place() { return *owner_place + "/" + key + "/" + std::to_string(next++); }
};

// Builds a scene's objects as the reader finishes each one, then binds fields and taps once
// the whole tree stands. Faults and pending work are kept in file order as a loader of a
// parsed tree would see them: an object's children before its own scripts, and the faults of
// children whose parent is rejected dropped.
class Builder : public BindContext {
public:
    Builder(const std::string& file, SceneLoadContext& context) : file_(file), context_(context) {}

    Marks marks() const { return {faults_.size(), scripts_.size(), taps_.size(), warnings_.size()}; }
    // Drops what was added between `from` and `to` (what came later stays).
    void drop_between(const Marks& from, const Marks& to) {
        faults_.erase(faults_.begin() + from.faults, faults_.begin() + to.faults);
        scripts_.erase(scripts_.begin() + from.scripts, scripts_.begin() + to.scripts);
        taps_.erase(taps_.begin() + from.taps, taps_.begin() + to.taps);
        warnings_.erase(warnings_.begin() + from.warnings, warnings_.begin() + to.warnings);
    }
    void add_fault(PlaceError fault) {
        if (faults_.size() < kMaxFaults) faults_.push_back(std::move(fault));
    }

    // An element of `list` at `place` that is not an object.
    void not_an_object(const std::string& place, const std::string& found) { add_fault({place, "expected an object, found " + found}); }

    // Finishes `object`, whose members are `node` and whose children were read into it
    // before; `started` are the marks when the object began and `sequence` its place among
    // the file's objects. A sound name makes it the last child of `owner` (a root when null).
    void finish_object(const std::shared_ptr<SceneObject>& object, const Value& node, const std::string& place,
                       const Marks& started, std::uint32_t sequence, SceneObject* owner) {
        Marks closing = marks();
        sequence_ = sequence;
        try {
            auto name = object_name(node, place);
            if (owner ? owner->find_child(name) != nullptr : scene_->find(name) != nullptr) {
                if (owner)
                    throw PlaceError{place + "/name", "two children of '", owner->shared_from_this(), "' are named '" + name + "'"};
                fail(place + "/name", "two root objects are named '" + name + "'");
            }
            object->name_unplaced(name);
            try {
                build_own(*object, node, place);
            } catch (const PlaceError&) {
                // Named but rejected: it stands in its place without the children read into
                // it, so that later faults read as if those had never been looked at.
                place_object(std::make_shared<SceneObject>(std::move(name)), owner);
                throw;
            }
            place_object(object, owner);
        } catch (const PlaceError& error) {
            drop_between(started, closing);
            add_fault(error);
            return;
        }
        collecting([&] { build_scripts(*object, node, place); });
    }

    void place_object(const std::shared_ptr<SceneObject>& object, SceneObject* owner) {
        if (owner) owner->adopt_child(object);
        else scene_->add_root(object);
    }

    // The roots read so far are dropped: the document names its list of objects again.
    void restart_roots() { scene_ = std::make_unique<Scene>(); }

    // Checks the document's own members once it is read, and binds everything.
    LoadedScene finish(const Value& doc) {
        check_keys(doc, {"name", "objects", "$schema"}, "");
        auto objects = member(doc, "objects");
        if (!objects || !objects->is_array()) fail("/objects", "expected a list of objects");
        scene_->file = file_;
        make_scripts();
        for (auto& pending : scripts_) bind_script(pending);
        // Taps were met in file order of their objects; children finish before their parents.
        std::stable_sort(taps_.begin(), taps_.end(), [](const PendingTap& a, const PendingTap& b) { return a.sequence < b.sequence; });
        for (auto& pending : taps_) collecting([&] { bind_tap(pending); });
        if (!faults_.empty()) throw faults_;
        for (const auto& root : scene_->roots)
            for_each_object(root, [&](const std::shared_ptr<SceneObject>& object) {
                if (object->mesh && !object->mesh->parts.empty()) scene_->part_models.push_back(object);
            });
        std::stable_sort(warnings_.begin(), warnings_.end(),
                         [](const PendingWarning& a, const PendingWarning& b) { return a.sequence < b.sequence; });
        std::vector<std::string> warnings;
        for (const auto& warning : warnings_) warnings.push_back(warning.text.text());
        return LoadedScene{std::move(scene_), std::move(warnings)};
    }

    // Every fault of the file is reported, not just the first: a part that fails is recorded
    // and skipped, and the whole file is rejected at the end.
    using Faults = std::vector<PlaceError>;

    std::shared_ptr<SceneObject> object(const std::string& path) override {
        if (auto found = scene_->find(path)) return found;
        throw BindError("no object at path '" + path + "'");
    }
    AssetStore& assets() override { return context_.assets; }

private:
    // A place kept for a message that may never be written, in places_.
    struct KeptPlace {
        std::uint32_t offset, size;
    };
    KeptPlace keep_place(const std::string& place) {
        KeptPlace kept{static_cast<std::uint32_t>(places_.size()), static_cast<std::uint32_t>(place.size())};
        places_ += place;
        return kept;
    }
    std::string place_of(const KeptPlace& kept) const { return places_.substr(kept.offset, kept.size); }

    struct PendingScript {
        const ClassInfo* info;
        std::optional<std::size_t> fields;  // in kept_
        KeptPlace place;
        SceneObject* object;  // its path is worded only for a fault
        std::shared_ptr<SceneScript> script = nullptr;  // made once the tree stands
    };
    struct PendingTap {
        UiElement* ui;
        KeptPlace place;
        std::uint32_t sequence;
        std::string target, call;
        std::optional<PlaceError> fault;  // a binding of the wrong shape, reported when taps are bound
    };
    struct PendingWarning {
        std::uint32_t sequence;
        PlaceError text;  // only its message parts are used
    };

    static std::string object_name(const Value& node, const std::string& place) {
        if (!node.is_object()) fail(place, "expected an object, found " + describe_json(node));
        auto value = member(node, "name");
        if (!value || !value->is_string() || value->text().empty()) fail(place + "/name", "every object needs a non-empty name");
        auto name = std::string(value->text());
        if (name.find('/') != std::string::npos) fail(place + "/name", "an object name may not contain '/'");
        return name;
    }

    // Everything of an object but its children and scripts, in the order a fault stops it.
    void build_own(SceneObject& object, const Value& node, const std::string& place) {
        check_keys(node, kObjectKeys, place);
        object.load_active(bool_at(node, "active", true, place));
        object.tag = string_at(node, "tag", "", place);
        object.transform.local_position = vec3_at(node, "position", glm::vec3(0.0f), place);
        object.transform.local_rotation = quat_from_euler_degrees(vec3_at(node, "rotation", glm::vec3(0.0f), place));
        object.transform.local_scale = vec3_at(node, "scale", glm::vec3(1.0f), place);
        build_components(object, node, place);
        if (auto children = member(node, "children"); children && !children->is_array())
            fail(place + "/children", "expected a list of objects");
    }

    void build_scripts(SceneObject& object, const Value& node, const std::string& place) {
        auto scripts = member(node, "scripts");
        if (!scripts) return;
        if (!scripts->is_array()) fail(place + "/scripts", "expected a list of scripts");
        size_t i = 0;
        scripts->for_each_element([&](const Value& script) {
            collecting([&] { add_script(object, script, place + "/scripts/" + std::to_string(i)); });
            ++i;
        });
    }

    void build_components(SceneObject& object, const Value& node, const std::string& place) {
        if (auto camera_node = member(node, "camera")) {
            std::string p = place + "/camera";
            const Value& c = *camera_node;
            check_keys(c, {"enabled", "orthographic", "size", "fov", "near", "far"}, p);
            auto camera = std::make_shared<Camera>();
            camera->enabled = bool_at(c, "enabled", true, p);
            camera->orthographic = bool_at(c, "orthographic", false, p);
            camera->orthographic_size = number_at(c, "size", camera->orthographic_size, p);
            camera->field_of_view = number_at(c, "fov", camera->field_of_view, p);
            camera->near_plane = number_at(c, "near", camera->near_plane, p);
            camera->far_plane = number_at(c, "far", camera->far_plane, p);
            object.camera = camera;
        }
        if (auto collider_node = member(node, "box_collider")) {
            std::string p = place + "/box_collider";
            const Value& c = *collider_node;
            check_keys(c, {"enabled", "center", "size"}, p);
            auto collider = std::make_shared<BoxCollider>();
            collider->enabled = bool_at(c, "enabled", true, p);
            collider->center = vec3_at(c, "center", glm::vec3(0.0f), p);
            collider->size = vec3_at(c, "size", glm::vec3(1.0f), p);
            object.box_collider = collider;
        }
        if (auto animation_node = member(node, "animation")) {
            std::string p = place + "/animation";
            const Value& c = *animation_node;
            check_keys(c, {"clips"}, p);
            auto animation = std::make_shared<Animation>();
            if (auto clips = member(c, "clips")) {
                if (!clips->is_array()) fail(p + "/clips", "expected a list of clip names");
                clips->for_each_element([&](const Value& clip) {
                    if (!clip.is_string()) fail(p + "/clips", "expected a list of clip names");
                    animation->clips.emplace_back(clip.text());
                });
            }
            object.animation = animation;
        }
        if (auto source_node = member(node, "sound_source")) {
            std::string p = place + "/sound_source";
            check_keys(*source_node, {"volume"}, p);
            auto source = std::make_shared<SoundSource>();
            source->volume = number_at(*source_node, "volume", 1.0f, p);
            object.sound_source = source;
        }
        if (auto mesh_node = member(node, "mesh")) {
            std::string p = place + "/mesh";
            const Value& c = *mesh_node;
            check_keys(c, {"model", "color", "parts", "card"}, p);
            auto mesh = std::make_shared<Mesh>();
            mesh->model = string_at(c, "model", "", p);
            if (!mesh->model.empty()) asset_or_fail([&] { context_.assets.resolve(mesh->model); }, p + "/model");
            mesh->color = numbers_at<3>(c, "color", mesh->color, p);
            if (auto parts = member(c, "parts")) read_parts(*mesh, *parts, p + "/parts");
            mesh->card = string_at(c, "card", "", p);
            object.mesh = mesh;
        }
        if (auto ui = member(node, "ui")) build_ui(object, *ui, place + "/ui");
    }

    // The parts a learner can tap: each names a part of the mesh's model (read here, so a
    // broken model or a part it lacks fails the load with the place).
    void read_parts(Mesh& mesh, const Value& list, const std::string& place) {
        if (!list.is_array()) fail(place, "expected a list of parts");
        if (mesh.model.empty()) fail(place, "parts need a model");
        std::shared_ptr<const Model> model;
        asset_or_fail([&] { model = context_.assets.model(mesh.model); }, place);
        std::size_t i = 0;
        list.for_each_element([&](const Value& entry) {
            std::string at = place + "/" + std::to_string(i++);
            check_keys(entry, {"name", "key", "label"}, at);
            MeshPart part{string_at(entry, "name", "", at), string_at(entry, "key", "", at), string_at(entry, "label", "", at)};
            if (!model->find(part.name)) fail(at + "/name", "model '" + mesh.model + "' has no part '" + part.name + "'");
            if (mesh.find_part(part.name)) fail(at + "/name", "part '" + part.name + "' is listed twice");
            mesh.parts.push_back(std::move(part));
        });
    }

    template <class F>
    void asset_or_fail(F&& load, const std::string& place) {
        try {
            load();
        } catch (const AssetError& error) {
            fail(place, error.what());
        }
    }

    void build_ui(SceneObject& object, const Value& node, const std::string& place) {
        check_keys(node, {"kind", "rect", "order", "text", "style", "image", "on_tap"}, place);
        auto ui = std::make_shared<UiElement>();
        static const std::map<std::string, UiKind, std::less<>> kinds = {
            {"panel", UiKind::Panel}, {"text", UiKind::Text}, {"image", UiKind::Image}, {"button", UiKind::Button}};
        auto kind = string_at(node, "kind", "panel", place);
        auto found_kind = kinds.find(kind);
        if (found_kind == kinds.end()) fail(place + "/kind", "unknown kind '" + kind + "' (panel, text, image or button)");
        ui->kind = found_kind->second;
        auto rect = numbers_at<4>(node, "rect", {0, 0, 0, 0}, place);
        ui->rect = {rect[0], rect[1], rect[2], rect[3]};
        ui->order = int_at(node, "order", 0, place);
        static const std::map<std::string, TextStyle, std::less<>> styles = {
            {"title", TextStyle::Title}, {"body", TextStyle::Body}, {"caption", TextStyle::Caption}};
        auto style = string_at(node, "style", "body", place);
        auto found_style = styles.find(style);
        if (found_style == styles.end()) fail(place + "/style", "unknown style '" + style + "' (title, body or caption)");
        ui->style = found_style->second;
        ui->text = string_at(node, "text", "", place);
        std::optional<PendingWarning> warning;
        if (ui->text.starts_with("@")) {
            ui->text_key = ui->text.substr(1);
            if (auto text = context_.content.find(ui->text_key)) {
                ui->text = *text;
            } else {
                // The object's path is known once the scene is whole.
                warning = PendingWarning{sequence_, {{}, file_ + ": " + place + "/text (", object.shared_from_this(),
                                                     "): no text for key '" + ui->text_key + "'"}};
                ui->text = ui->text_key;
            }
        }
        if (member(node, "image")) {
            auto path = string_at(node, "image", "", place);
            asset_or_fail([&] { ui->image = context_.assets.image(path); }, place + "/image");
        }
        if (warning) warnings_.push_back(std::move(*warning));
        if (auto taps_node = member(node, "on_tap")) {
            if (ui->kind != UiKind::Button) fail(place + "/on_tap", "only a button can have on_tap");
            const Value& taps = *taps_node;
            if (!taps.is_array()) fail(place + "/on_tap", "expected a list of {target, call}");
            size_t i = 0;
            taps.for_each_element([&](const Value& binding) { taps_.push_back(pending_tap(ui.get(), binding, place + "/on_tap/" + std::to_string(i++))); });
        }
        object.ui = ui;
    }

    PendingTap pending_tap(UiElement* ui, const Value& binding, const std::string& place) {
        PendingTap tap{ui, keep_place(place), sequence_, {}, {}, std::nullopt};
        try {
            check_keys(binding, {"target", "call"}, place);
            tap.target = string_at(binding, "target", "", place);
            tap.call = string_at(binding, "call", "", place);
        } catch (const PlaceError& error) {
            tap.fault = error;
        }
        return tap;
    }

    void add_script(SceneObject& object, const Value& node, const std::string& place) {
        check_keys(node, {"class", "fields"}, place);
        auto class_name = string_at(node, "class", "", place);
        const ClassInfo* info = context_.registry.find(class_name);
        if (!info) fail(place + "/class", "unknown script class '" + class_name + "'");
        auto fields = member(node, "fields");
        if (fields && !fields->is_object()) {
            scripts_.push_back({info, std::nullopt, keep_place(place), &object});  // made, with no field filled
            fail(place + "/fields", "expected an object of field values");
        }
        scripts_.push_back({info, fields ? std::optional<std::size_t>(kept_.keep(*fields)) : std::nullopt, keep_place(place), &object});
    }

    // Makes and attaches every script, in file order, one right after another: a scene's
    // scripts then lie together in memory, which the frames that walk them all are quick on.
    void make_scripts() {
        for (size_t i = 0; i < scripts_.size();) {
            size_t end = i;
            while (end < scripts_.size() && scripts_[end].object == scripts_[i].object) ++end;
            scripts_[i].object->reserve_scripts(end - i);
            i = end;
        }
        for (auto& pending : scripts_) {
            pending.script = context_.registry.create(*pending.info);
            pending.object->attach(pending.script);
            context_.adopt(*pending.script, *pending.object);
        }
    }

    void bind_script(PendingScript& pending) {
        if (!pending.fields) return;
        const ClassInfo& info = pending.script->class_info();
        // Parsed just for its binding: fields are filled by key order, the last of a repeated key.
        const json fields = kept_.at(*pending.fields).to_json();
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            const std::string& name = it.key();
            auto place = [&] { return place_of(pending.place) + "/fields/" + name; };
            collecting([&] {
                const FieldInfo* field = info.field(name);
                if (!field) fail(place(), info.name + " has no field '" + name + "' (" + pending.object->path() + ")");
                try {
                    field->bind(*pending.script, it.value(), *this);
                } catch (const BindError& error) {
                    fail(place(), info.name + "." + name + ": " + error.what() + " (" + pending.object->path() + ")");
                }
            });
        }
    }

    void bind_tap(PendingTap& pending) {
        if (pending.fault) throw *pending.fault;
        TapBinding tap;
        tap.target = std::move(pending.target);
        tap.call = std::move(pending.call);
        auto target = scene_->find(tap.target);
        if (!target) fail(place_of(pending.place) + "/target", "no object at path '" + tap.target + "'");
        auto dot = tap.call.find('.');
        if (dot == std::string::npos) fail(place_of(pending.place) + "/call", "expected 'Class.Handler', found '" + tap.call + "'");
        std::string class_name = tap.call.substr(0, dot);
        tap.handler = tap.call.substr(dot + 1);
        for (const auto& script : target->scripts()) {
            if (script->class_name() != class_name) continue;
            if (!script->class_info().handler(tap.handler))
                fail(place_of(pending.place) + "/call", class_name + " has no handler '" + tap.handler + "'");
            tap.script = script;
            break;
        }
        if (tap.script.expired()) fail(place_of(pending.place) + "/call", "'" + tap.target + "' has no script " + class_name);
        pending.ui->on_tap.push_back(std::move(tap));
    }

    // Runs one part of the build; a fault in it is recorded (up to a bound) and the build goes on.
    template <class F>
    void collecting(F&& part) {
        try {
            part();
        } catch (const PlaceError& error) {
            add_fault(error);
        }
    }
    static constexpr size_t kMaxFaults = 200;

    std::string file_;
    SceneLoadContext& context_;
    Faults faults_;
    std::unique_ptr<Scene> scene_ = std::make_unique<Scene>();
    std::vector<PendingScript> scripts_;
    RecordedJson kept_;  // the field values of pending scripts
    std::string places_;  // the places of pending scripts and taps, back to back
    std::vector<PendingTap> taps_;
    std::vector<PendingWarning> warnings_;
    std::uint32_t sequence_ = 0;  // of the object being finished
};

// Reads a scene file's parser events: each scene object's own members are recorded apart
// (its children are read as objects of their own, in the middle of it), and the object is
// built when it closes, so no tree of the whole file is ever held.
class SceneReader {
public:
    using Kind = RecordedJson::Kind;

    SceneReader(std::string_view text, Builder& builder) : text_(text), builder_(builder) {
        levels_.push_back({Level::Document});
    }

    // The document's own members (its list of objects as an empty list), once read.
    Value document() const { return json_.at(0); }
    bool too_deep() const { return too_deep_; }
    const std::string& error() const { return error_; }

    // The parser's events.
    bool null() { return scalar([&] { json_.null(); }, [] { return std::string("null"); }); }
    bool boolean(bool value) {
        return scalar([&] { json_.boolean(value); }, [&] { return std::string(value ? "true" : "false"); });
    }
    bool number_integer(std::int64_t value) {
        return scalar([&] { json_.integer(value); }, [&] { return "the number " + json(value).dump(); });
    }
    bool number_unsigned(std::uint64_t value) {
        return scalar([&] { json_.unsigned_integer(value); }, [&] { return "the number " + json(value).dump(); });
    }
    bool number_float(double value, const std::string&) {
        return scalar([&] { json_.floating(value); }, [&] { return "the number " + json(value).dump(); });
    }
    bool string(std::string& value) {
        return scalar([&] { json_.text(value); }, [] { return std::string("a text"); });
    }
    bool binary(json::binary_t&) { return true; }  // never in JSON text
    bool start_object(std::size_t) { return open(Kind::Object); }
    bool start_array(std::size_t) { return open(Kind::List); }
    bool key(std::string& name) {
        json_.key(name);
        Level& level = levels_.back();
        if (level.where == Level::Object) level.list_follows = name == (level.list == &roots_ ? "objects" : "children");
        return true;
    }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        error_ = json_text_error(text_, error).what();
        return false;
    }

private:
    // Where the reader is: the document, a document or scene object's members, a list of
    // scene objects, a value recorded whole, or a value skipped.
    struct Level {
        enum Where { Document, Object, List, Record, Skip } where;
        bool list_follows = false;  // the key just read names a list of scene objects
        std::size_t depth = 0;      // Record: open values below it; Skip: open values
        ObjectList* list = nullptr; // List: the list read; Object: the list its key names
    };
    // A scene object being read.
    struct Frame {
        std::shared_ptr<SceneObject> object;
        std::string place;
        RecordedJson::Mark start;
        Marks marks;
        std::uint32_t sequence;
        ObjectList* list;   // the list it is an element of
        ObjectList children{nullptr, "children"};
    };

    template <class Write, class Describe>
    bool scalar(Write&& write, Describe&& describe) {
        Level& level = levels_.back();
        switch (level.where) {
            case Level::Skip: return true;
            case Level::List: builder_.not_an_object(level.list->element_place(), describe()); return true;
            default: write(); break;
        }
        level.list_follows = false;
        return true;
    }

    bool open(Kind kind) {
        if (++depth_ > kMaxJsonDepth) {
            too_deep_ = true;
            return false;
        }
        Level& level = levels_.back();
        switch (level.where) {
            case Level::Skip: ++level.depth; return true;
            case Level::Record: ++level.depth; json_.open(kind); return true;
            case Level::List:
                if (kind == Kind::Object) return begin_object();
                builder_.not_an_object(level.list->element_place(), "a list");
                levels_.push_back({Level::Skip, false, 1});
                return true;
            case Level::Document:
                json_.open(kind);
                if (kind == Kind::Object) levels_.push_back({Level::Object, false, 0, &roots_});
                else levels_.push_back({Level::Record, false, 1});
                return true;
            case Level::Object:
                if (level.list_follows && kind == Kind::List) return begin_list();
                level.list_follows = false;
                json_.open(kind);
                levels_.push_back({Level::Record, false, 1});
                return true;
        }
        return true;
    }

    bool close() {
        --depth_;
        Level& level = levels_.back();
        switch (level.where) {
            case Level::Skip:
            case Level::Record:
                if (level.where == Level::Record) json_.close();
                if (--level.depth == 0) levels_.pop_back();
                return true;
            case Level::List: levels_.pop_back(); return true;
            case Level::Object:
                json_.close();
                if (level.list == &roots_) levels_.pop_back();  // the document
                else finish_object();
                return true;
            case Level::Document: return true;
        }
        return true;
    }

    bool begin_object() {
        ObjectList& list = *levels_.back().list;
        Frame& frame = frames_.emplace_back();
        frame.object = std::make_shared<SceneObject>(std::string());
        frame.place = list.element_place();
        frame.start = json_.mark();
        frame.marks = builder_.marks();
        frame.sequence = sequence_++;
        frame.list = &list;
        frame.children.owner_place = &frame.place;
        frame.children.owner = frame.object.get();
        json_.open_apart(Kind::Object);
        levels_.push_back({Level::Object, false, 0, &frame.children});
        return true;
    }

    // A list of scene objects: an empty list among the members, its elements read one by one.
    bool begin_list() {
        Level& level = levels_.back();
        level.list_follows = false;
        json_.open(Kind::List);
        json_.close();
        ObjectList& list = *level.list;
        // A repeated key: the later list is the one that counts, as in a parsed object.
        if (list.read) {
            builder_.drop_between(list.started, builder_.marks());
            list.next = 0;
            if (list.owner) {
                // A fresh object takes the place of the one the earlier list filled.
                Frame& frame = frames_.back();
                frame.object = std::make_shared<SceneObject>(std::string());
                list.owner = frame.object.get();
            } else {
                builder_.restart_roots();
            }
        }
        list.read = true;
        list.started = builder_.marks();
        levels_.push_back({Level::List, false, 0, &list});
        return true;
    }

    void finish_object() {
        Frame& frame = frames_.back();
        builder_.finish_object(frame.object, json_.at(frame.start.entries), frame.place, frame.marks, frame.sequence,
                               frame.list->owner);
        json_.truncate(frame.start);
        frames_.pop_back();
        levels_.pop_back();
    }

    std::string_view text_;
    Builder& builder_;
    RecordedJson json_;
    std::vector<Level> levels_;
    std::deque<Frame> frames_;
    const std::string no_place_;
    ObjectList roots_{&no_place_, "objects"};
    std::uint32_t sequence_ = 0;
    std::size_t depth_ = 0;
    bool too_deep_ = false;
    std::string error_;
};

std::string first_with_count(const std::vector<std::string>& faults) {
    if (faults.size() == 1) return faults.front();
    size_t more = faults.size() - 1;
    return faults.front() + " (and " + std::to_string(more) + (more == 1 ? " more fault)" : " more faults)");
}

}  // namespace

SceneError::SceneError(std::vector<std::string> faults) : std::runtime_error(first_with_count(faults)), all_(std::move(faults)) {}

LoadedScene parse_scene(std::string_view text, const std::string& file_label, SceneLoadContext& context) {
    Builder builder(file_label, context);
    SceneReader reader(text, builder);
    try {
        check_no_nul_byte(text);
        if (!json::sax_parse(text.begin(), text.end(), &reader)) {
            // Too deep is reported as such wherever else the text breaks, as a parse of the whole would.
            check_json_depth(text);
            throw JsonTextError(reader.error().empty() ? "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels" : reader.error());
        }
    } catch (const JsonTextError& error) {
        throw SceneError(file_label + ": " + error.what());
    }
    auto line = [&](const PlaceError& error) { return file_label + ": " + (error.place.empty() ? "/" : error.place) + ": " + error.text(); };
    try {
        return builder.finish(reader.document());
    } catch (const PlaceError& error) {
        throw SceneError(line(error));
    } catch (const std::vector<PlaceError>& faults) {
        std::vector<std::string> lines;
        for (const auto& fault : faults) lines.push_back(line(fault));
        throw SceneError(std::move(lines));
    }
}

LoadedScene load_scene_file(const std::filesystem::path& file, SceneLoadContext& context) {
    FileRead read = read_regular_file(file, kMaxSceneFileBytes);
    if (!read.ok()) throw SceneError(file.string() + ": " + read.problem);
    return parse_scene(read.text, file.string(), context);
}

std::optional<std::filesystem::path> scene_file_for(const std::filesystem::path& folder, int index) {
    if (index < 0 || index > 99) return std::nullopt;
    char prefix[4];
    std::snprintf(prefix, sizeof prefix, "%02d-", index);
    // Every load looks here, and only the names count: the plain directory calls read them
    // without building a path for each entry.
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return std::nullopt;
    std::optional<std::string> found;
    while (const dirent* entry = ::readdir(dir)) {
        std::string_view name = entry->d_name;
        if (name.starts_with(prefix) && name.ends_with(".json") && (!found || name < *found)) found = std::string(name);
    }
    ::closedir(dir);
    if (!found) return std::nullopt;
    return folder / *found;
}

std::string missing_scene_message(const std::filesystem::path& folder, int index) {
    if (index < 0 || index > 99) return "scene " + std::to_string(index) + ": not a scene number (scenes are 0 to 99)";
    char name[16];
    std::snprintf(name, sizeof name, "%02d-*.json", index);
    return "scene " + std::to_string(index) + ": no file " + name + " in " + folder.string();
}

}  // namespace soma
