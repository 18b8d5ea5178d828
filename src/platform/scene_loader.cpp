#include "platform/scene_loader.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/content_table.hpp"
#include "platform/json_text.hpp"
#include "platform/model.hpp"
#include "platform/safe_file.hpp"
#include "platform/script_registry.hpp"

namespace soma {

namespace {

using nlohmann::json;

// Thrown inside the loader with the JSON path; turned into a SceneError with the file name.
struct PlaceError {
    std::string place;
    std::string message;
};

[[noreturn]] void fail(const std::string& place, const std::string& message) { throw PlaceError{place, message}; }

// The keys an object of the scene may have. Key lists are short: a scan beats a set, and
// checking them allocates nothing.
using Keys = std::initializer_list<std::string_view>;
const Keys kObjectKeys = {"name", "active", "tag", "position", "rotation", "scale", "camera", "box_collider",
                          "animation", "sound_source", "mesh", "ui", "scripts", "children"};

void check_keys(const json& node, Keys allowed, const std::string& place) {
    if (!node.is_object()) fail(place, "expected an object, found " + describe_json(node));
    for (auto it = node.begin(); it != node.end(); ++it)
        if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
            fail(place + "/" + it.key(), "unknown key '" + it.key() + "'");
}

// The member `key` of object `node`, or nullptr: one look-up, where contains() and [] take two.
const json* member(const json& node, const char* key) {
    auto found = node.find(key);
    return found == node.end() ? nullptr : &*found;
}

// A number that fits a float; anything larger would become infinity in the engine. The
// place is only worded when there is a fault to report.
template <class Place>
float finite_float(const json& value, const Place& place) {
    if (!value.is_number()) fail(place(), "expected a number");
    double number = value.get<double>();
    if (!(std::fabs(number) <= std::numeric_limits<float>::max()))
        fail(place(), "the number " + value.dump() + " is out of range (at most 3.4e38 either way)");
    return static_cast<float>(number);
}

float number_at(const json& node, const char* key, float fallback, const std::string& place) {
    const json* value = member(node, key);
    if (!value) return fallback;
    return finite_float(*value, [&] { return place + "/" + key; });
}

// A whole number within an int; a fraction or a value out of range is refused, not truncated.
int int_at(const json& node, const char* key, int fallback, const std::string& place) {
    const json* found = member(node, key);
    if (!found) return fallback;
    const json& value = *found;
    constexpr double kLow = std::numeric_limits<int>::min(), kHigh = std::numeric_limits<int>::max();
    if (!value.is_number()) fail(place + "/" + key, "expected a whole number");
    double number = value.get<double>();
    if (value.is_number_float() && number != std::floor(number))
        fail(place + "/" + key, "expected a whole number, found " + value.dump());
    bool fits = value.is_number_unsigned() ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kHigh)
                                           : (number >= kLow && number <= kHigh);
    if (!fits) fail(place + "/" + key, "the number " + value.dump() + " is out of range (-2147483648 to 2147483647)");
    return value.is_number_float() ? static_cast<int>(number) : static_cast<int>(value.get<std::int64_t>());
}

bool bool_at(const json& node, const char* key, bool fallback, const std::string& place) {
    const json* value = member(node, key);
    if (!value) return fallback;
    if (!value->is_boolean()) fail(place + "/" + key, "expected true or false");
    return value->get<bool>();
}

std::string string_at(const json& node, const char* key, const std::string& fallback, const std::string& place) {
    const json* value = member(node, key);
    if (!value) return fallback;
    if (!value->is_string()) fail(place + "/" + key, "expected a text");
    return value->get<std::string>();
}

template <size_t N>
std::array<float, N> numbers_at(const json& node, const char* key, std::array<float, N> fallback, const std::string& place) {
    const json* found = member(node, key);
    if (!found) return fallback;
    const json& list = *found;
    if (!list.is_array() || list.size() != N) fail(place + "/" + key, "expected a list of " + std::to_string(N) + " numbers");
    std::array<float, N> out{};
    for (size_t i = 0; i < N; ++i) {
        out[i] = finite_float(list[i], [&] { return place + "/" + key + "/" + std::to_string(i); });
    }
    return out;
}

glm::vec3 vec3_at(const json& node, const char* key, glm::vec3 fallback, const std::string& place) {
    auto v = numbers_at<3>(node, key, {fallback.x, fallback.y, fallback.z}, place);
    return {v[0], v[1], v[2]};
}

class Builder : public BindContext {
public:
    Builder(const std::string& file, SceneLoadContext& context) : file_(file), context_(context) {}

    LoadedScene build(const json& doc) {
        check_keys(doc, {"name", "objects", "$schema"}, "");
        if (!doc.contains("objects") || !doc["objects"].is_array()) fail("/objects", "expected a list of objects");
        scene_ = std::make_unique<Scene>();
        scene_->file = file_;
        // Objects first, so that fields and taps can name any object of the scene.
        const json& objects = doc["objects"];
        std::set<std::string> names;
        for (size_t i = 0; i < objects.size(); ++i) {
            std::string place = "/objects/" + std::to_string(i);
            collecting([&] {
                auto name = object_name(objects[i], place);
                // A second root of the same name could never be reached by path.
                if (!names.insert(name).second) fail(place + "/name", "two root objects are named '" + name + "'");
                auto root = std::make_shared<SceneObject>(name);
                scene_->add_root(root);
                build_object(*root, objects[i], place);
            });
        }
        for (auto& pending : scripts_) bind_script(pending);
        for (auto& pending : taps_) collecting([&] { bind_tap(pending); });
        if (!faults_.empty()) throw faults_;
        for (const auto& root : scene_->roots)
            for_each_object(root, [&](const std::shared_ptr<SceneObject>& object) {
                if (object->mesh && !object->mesh->parts.empty()) scene_->part_models.push_back(object);
            });
        return LoadedScene{std::move(scene_), std::move(warnings_)};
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
    struct PendingScript {
        std::shared_ptr<SceneScript> script;
        const json* fields;
        std::string place;
        const SceneObject* object;  // its path is worded only for a fault
    };
    struct PendingTap {
        UiElement* ui;
        const json* binding;
        std::string place;
    };

    static std::string object_name(const json& node, const std::string& place) {
        if (!node.is_object()) fail(place, "expected an object, found " + describe_json(node));
        const json* value = member(node, "name");
        if (!value || !value->is_string() || value->get_ref<const std::string&>().empty())
            fail(place + "/name", "every object needs a non-empty name");
        auto name = value->get<std::string>();
        if (name.find('/') != std::string::npos) fail(place + "/name", "an object name may not contain '/'");
        return name;
    }

    void build_object(SceneObject& object, const json& node, const std::string& place) {
        check_keys(node, kObjectKeys, place);
        object.load_active(bool_at(node, "active", true, place));
        object.tag = string_at(node, "tag", "", place);
        object.transform.local_position = vec3_at(node, "position", glm::vec3(0.0f), place);
        object.transform.local_rotation = quat_from_euler_degrees(vec3_at(node, "rotation", glm::vec3(0.0f), place));
        object.transform.local_scale = vec3_at(node, "scale", glm::vec3(1.0f), place);
        build_components(object, node, place);
        if (const json* children_node = member(node, "children")) {
            const json& children = *children_node;
            if (!children.is_array()) fail(place + "/children", "expected a list of objects");
            for (size_t i = 0; i < children.size(); ++i) {
                std::string child_place = place + "/children/" + std::to_string(i);
                collecting([&] {
                    auto name = object_name(children[i], child_place);
                    if (object.find_child(name))
                        fail(child_place + "/name", "two children of '" + object.path() + "' are named '" + name + "'");
                    build_object(*object.add_child(name), children[i], child_place);
                });
            }
        }
        if (const json* scripts_node = member(node, "scripts")) {
            const json& scripts = *scripts_node;
            if (!scripts.is_array()) fail(place + "/scripts", "expected a list of scripts");
            for (size_t i = 0; i < scripts.size(); ++i)
                collecting([&] { add_script(object, scripts[i], place + "/scripts/" + std::to_string(i)); });
        }
    }

    void build_components(SceneObject& object, const json& node, const std::string& place) {
        if (const json* camera_node = member(node, "camera")) {
            std::string p = place + "/camera";
            const json& c = *camera_node;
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
        if (const json* collider_node = member(node, "box_collider")) {
            std::string p = place + "/box_collider";
            const json& c = *collider_node;
            check_keys(c, {"enabled", "center", "size"}, p);
            auto collider = std::make_shared<BoxCollider>();
            collider->enabled = bool_at(c, "enabled", true, p);
            collider->center = vec3_at(c, "center", glm::vec3(0.0f), p);
            collider->size = vec3_at(c, "size", glm::vec3(1.0f), p);
            object.box_collider = collider;
        }
        if (const json* animation_node = member(node, "animation")) {
            std::string p = place + "/animation";
            const json& c = *animation_node;
            check_keys(c, {"clips"}, p);
            auto animation = std::make_shared<Animation>();
            if (c.contains("clips")) {
                if (!c["clips"].is_array()) fail(p + "/clips", "expected a list of clip names");
                for (const auto& clip : c["clips"]) {
                    if (!clip.is_string()) fail(p + "/clips", "expected a list of clip names");
                    animation->clips.push_back(clip.get<std::string>());
                }
            }
            object.animation = animation;
        }
        if (const json* source_node = member(node, "sound_source")) {
            std::string p = place + "/sound_source";
            check_keys(*source_node, {"volume"}, p);
            auto source = std::make_shared<SoundSource>();
            source->volume = number_at(*source_node, "volume", 1.0f, p);
            object.sound_source = source;
        }
        if (const json* mesh_node = member(node, "mesh")) {
            std::string p = place + "/mesh";
            const json& c = *mesh_node;
            check_keys(c, {"model", "color", "parts", "card"}, p);
            auto mesh = std::make_shared<Mesh>();
            mesh->model = string_at(c, "model", "", p);
            if (!mesh->model.empty()) asset_or_fail([&] { context_.assets.resolve(mesh->model); }, p + "/model");
            mesh->color = numbers_at<3>(c, "color", mesh->color, p);
            if (const json* parts = member(c, "parts")) read_parts(*mesh, *parts, p + "/parts");
            mesh->card = string_at(c, "card", "", p);
            object.mesh = mesh;
        }
        if (const json* ui = member(node, "ui")) build_ui(object, *ui, place + "/ui");
    }

    // The parts a learner can tap: each names a part of the mesh's model (read here, so a
    // broken model or a part it lacks fails the load with the place).
    void read_parts(Mesh& mesh, const json& list, const std::string& place) {
        if (!list.is_array()) fail(place, "expected a list of parts");
        if (mesh.model.empty()) fail(place, "parts need a model");
        std::shared_ptr<const Model> model;
        asset_or_fail([&] { model = context_.assets.model(mesh.model); }, place);
        for (std::size_t i = 0; i < list.size(); ++i) {
            std::string at = place + "/" + std::to_string(i);
            check_keys(list[i], {"name", "key", "label"}, at);
            MeshPart part{string_at(list[i], "name", "", at), string_at(list[i], "key", "", at), string_at(list[i], "label", "", at)};
            if (!model->find(part.name)) fail(at + "/name", "model '" + mesh.model + "' has no part '" + part.name + "'");
            if (mesh.find_part(part.name)) fail(at + "/name", "part '" + part.name + "' is listed twice");
            mesh.parts.push_back(std::move(part));
        }
    }

    template <class F>
    void asset_or_fail(F&& load, const std::string& place) {
        try {
            load();
        } catch (const AssetError& error) {
            fail(place, error.what());
        }
    }

    void build_ui(SceneObject& object, const json& node, const std::string& place) {
        check_keys(node, {"kind", "rect", "order", "text", "style", "image", "on_tap"}, place);
        auto ui = std::make_shared<UiElement>();
        static const std::map<std::string, UiKind> kinds = {
            {"panel", UiKind::Panel}, {"text", UiKind::Text}, {"image", UiKind::Image}, {"button", UiKind::Button}};
        auto kind = string_at(node, "kind", "panel", place);
        if (!kinds.count(kind)) fail(place + "/kind", "unknown kind '" + kind + "' (panel, text, image or button)");
        ui->kind = kinds.at(kind);
        auto rect = numbers_at<4>(node, "rect", {0, 0, 0, 0}, place);
        ui->rect = {rect[0], rect[1], rect[2], rect[3]};
        ui->order = int_at(node, "order", 0, place);
        static const std::map<std::string, TextStyle> styles = {
            {"title", TextStyle::Title}, {"body", TextStyle::Body}, {"caption", TextStyle::Caption}};
        auto style = string_at(node, "style", "body", place);
        if (!styles.count(style)) fail(place + "/style", "unknown style '" + style + "' (title, body or caption)");
        ui->style = styles.at(style);
        ui->text = string_at(node, "text", "", place);
        if (ui->text.starts_with("@")) {
            ui->text_key = ui->text.substr(1);
            if (auto text = context_.content.find(ui->text_key)) {
                ui->text = *text;
            } else {
                warnings_.push_back(file_ + ": " + place + "/text (" + object.path() + "): no text for key '" + ui->text_key + "'");
                ui->text = ui->text_key;
            }
        }
        if (node.contains("image")) {
            auto path = string_at(node, "image", "", place);
            asset_or_fail([&] { ui->image = context_.assets.image(path); }, place + "/image");
        }
        if (const json* taps_node = member(node, "on_tap")) {
            if (ui->kind != UiKind::Button) fail(place + "/on_tap", "only a button can have on_tap");
            const json& taps = *taps_node;
            if (!taps.is_array()) fail(place + "/on_tap", "expected a list of {target, call}");
            for (size_t i = 0; i < taps.size(); ++i) taps_.push_back({ui.get(), &taps[i], place + "/on_tap/" + std::to_string(i)});
        }
        object.ui = ui;
    }

    void add_script(SceneObject& object, const json& node, const std::string& place) {
        check_keys(node, {"class", "fields"}, place);
        auto class_name = string_at(node, "class", "", place);
        const ClassInfo* info = context_.registry.find(class_name);
        if (!info) fail(place + "/class", "unknown script class '" + class_name + "'");
        auto script = context_.registry.create(*info);
        object.attach(script);
        context_.adopt(*script, object);
        const json* fields = member(node, "fields");
        if (fields && !fields->is_object()) fail(place + "/fields", "expected an object of field values");
        scripts_.push_back({script, fields, place, &object});
    }

    void bind_script(PendingScript& pending) {
        if (!pending.fields) return;
        const ClassInfo& info = pending.script->class_info();
        for (auto it = pending.fields->begin(); it != pending.fields->end(); ++it) {
            const std::string& name = it.key();
            auto place = [&] { return pending.place + "/fields/" + name; };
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
        const json& binding = *pending.binding;
        check_keys(binding, {"target", "call"}, pending.place);
        TapBinding tap;
        tap.target = string_at(binding, "target", "", pending.place);
        tap.call = string_at(binding, "call", "", pending.place);
        auto target = scene_->find(tap.target);
        if (!target) fail(pending.place + "/target", "no object at path '" + tap.target + "'");
        auto dot = tap.call.find('.');
        if (dot == std::string::npos) fail(pending.place + "/call", "expected 'Class.Handler', found '" + tap.call + "'");
        std::string class_name = tap.call.substr(0, dot);
        tap.handler = tap.call.substr(dot + 1);
        for (const auto& script : target->scripts()) {
            if (script->class_name() != class_name) continue;
            if (!script->class_info().handler(tap.handler))
                fail(pending.place + "/call", class_name + " has no handler '" + tap.handler + "'");
            tap.script = script;
            break;
        }
        if (tap.script.expired()) fail(pending.place + "/call", "'" + tap.target + "' has no script " + class_name);
        pending.ui->on_tap.push_back(std::move(tap));
    }

    // Runs one part of the build; a fault in it is recorded (up to a bound) and the build goes on.
    template <class F>
    void collecting(F&& part) {
        try {
            part();
        } catch (const PlaceError& error) {
            if (faults_.size() < kMaxFaults) faults_.push_back(error);
        }
    }
    static constexpr size_t kMaxFaults = 200;

    std::string file_;
    SceneLoadContext& context_;
    Faults faults_;
    std::unique_ptr<Scene> scene_;
    std::vector<PendingScript> scripts_;
    std::vector<PendingTap> taps_;
    std::vector<std::string> warnings_;
};

std::string first_with_count(const std::vector<std::string>& faults) {
    if (faults.size() == 1) return faults.front();
    size_t more = faults.size() - 1;
    return faults.front() + " (and " + std::to_string(more) + (more == 1 ? " more fault)" : " more faults)");
}

}  // namespace

SceneError::SceneError(std::vector<std::string> faults) : std::runtime_error(first_with_count(faults)), all_(std::move(faults)) {}

LoadedScene parse_scene(std::string_view text, const std::string& file_label, SceneLoadContext& context) {
    json doc;
    try {
        doc = parse_json_text(text);
    } catch (const JsonTextError& error) {
        throw SceneError(file_label + ": " + error.what());
    }
    auto line = [&](const PlaceError& error) { return file_label + ": " + (error.place.empty() ? "/" : error.place) + ": " + error.message; };
    try {
        Builder builder(file_label, context);
        return builder.build(doc);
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
    std::error_code ec;
    std::optional<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        auto name = entry.path().filename().string();
        if (name.starts_with(prefix) && entry.path().extension() == ".json" && (!found || entry.path() < *found))
            found = entry.path();
    }
    return found;
}

std::string missing_scene_message(const std::filesystem::path& folder, int index) {
    if (index < 0 || index > 99) return "scene " + std::to_string(index) + ": not a scene number (scenes are 0 to 99)";
    char name[16];
    std::snprintf(name, sizeof name, "%02d-*.json", index);
    return "scene " + std::to_string(index) + ": no file " + name + " in " + folder.string();
}

}  // namespace soma
