/*
 * Checks scene files and gathers every complaint as a finding in one LintReport. lint_scenes
 * prepares what the files share (schema, string table, assets, font), then runs one FileLint per
 * scene file, and for a whole set adds checks that span files and languages. Within a file the raw
 * JSON is walked first and the loaded scene is checked after it, because findings on loaded
 * objects get their JSON place from a map that the walk fills. The same per-file code runs again
 * for each other language, where just the text fit findings are kept. print_report turns the
 * result into lines of text and a closing count.
 */
#include "lint/lint.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/assets.hpp"
#include "platform/content_language.hpp"
#include "platform/content_table.hpp"
#include "platform/json_text.hpp"
#include "platform/safe_file.hpp"
#include "lint/lint_text_fit.hpp"
#include "render/text/font.hpp"
#include "platform/scene_loader.hpp"
#include "platform/script_registry.hpp"
#include "lint/lint_content.hpp"
#include "lint/lint_parts.hpp"
#include "lint/lint_schema.hpp"

namespace soma {

namespace {

using nlohmann::json;
using Level = LintFinding::Level;

// Catalogue indexes run from 0 to 10, and the whole-set check expects exactly one scene file for
// each. The index is printed with two digits, so the scheme holds up to 99.
constexpr int kCatalogueSize = 11;
// A schema is a page or two of JSON.
constexpr std::size_t kMaxSchemaFileBytes = 1u << 20;
// The tags something looks up: the engine's main camera and the model the viewing scripts find.
const std::set<std::string> kKnownTags = {"MainCamera", "Model"};

// Kinds listed here must be filled in by the scene file, and check_script reports them when they
// are missing or null. A new kind falls to the default and is not required until it is added here.
bool is_reference(FieldKind kind) {
    switch (kind) {
        case FieldKind::Object:
        case FieldKind::SoundSource:
        case FieldKind::SoundClip:
        case FieldKind::Image:
        case FieldKind::ObjectList:
        case FieldKind::MotionList: return true;
        default: return false;
    }
}

// Splits a loader message "FILE: PLACE: MESSAGE" into place and message.
std::pair<std::string, std::string> split_message(const std::string& text, const std::string& file) {
    // For file "a.json", the text "a.json: /objects/0: bad" loses its first 8 characters and
    // becomes the pair "/objects/0" and "bad". A text without the file prefix is taken as it
    // stands.
    std::string rest = text.rfind(file + ": ", 0) == 0 ? text.substr(file.size() + 2) : text;
    if (!rest.empty() && (rest[0] == '/' || rest.rfind("line ", 0) == 0)) {
        // A place never holds ": " except "line L, column C: ...".
        auto colon = rest.find(": ");
        if (colon != std::string::npos) return {rest.substr(0, colon), rest.substr(colon + 2)};
    }
    // With no recognisable place the whole rest becomes the message, so nothing of the loader's
    // wording is lost.
    return {"", rest};
}

// An absent key passes, since the readers fall back to a default, but a key that is present with
// null or a number fails. json::value would throw on such a type.
bool is_text(const json& node, const char* key) { return !node.contains(key) || node[key].is_string(); }

// A whole number an int holds: what the loader takes as a reading order.
bool is_order(const json& node) {
    // 2 and 2.0 pass, 2.5 fails on the floor test, and 3000000000 fails on the range. The range
    // test is what makes the cast to int in check_siblings well defined.
    if (!node.is_number()) return false;
    double value = node.get<double>();
    return value == std::floor(value) && value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

// Guards the reads in check_ui and check_siblings. A missing rect passes here because check_ui
// reports it with a better message; a rect that is present needs four numbers, each within the
// range of a float, as check_ui converts them.
bool walkable_ui(const json& ui) {
    if (!ui.is_object() || !is_text(ui, "kind") || !is_text(ui, "text")) return false;
    if (ui.contains("order") && !is_order(ui["order"])) return false;
    if (ui.contains("on_tap") && !ui["on_tap"].is_array()) return false;
    if (!ui.contains("rect")) return true;
    const json& rect = ui["rect"];
    return rect.is_array() && rect.size() == 4 && std::all_of(rect.begin(), rect.end(), [](const json& n) {
               return n.is_number() && std::fabs(n.get<double>()) <= std::numeric_limits<float>::max();
           });
}

// Whether an object node has every part the lint's checks read in the form they read it.
bool walkable_object(const json& node) {
    // The name is required because walk builds each object's path from it, and a missing name
    // would leave nothing to index.
    if (!node.is_object() || !node.contains("name") || !node["name"].is_string() || !is_text(node, "tag")) return false;
    if (node.contains("mesh") && (!node["mesh"].is_object() || !is_text(node["mesh"], "model"))) return false;
    if (node.contains("ui") && !walkable_ui(node["ui"])) return false;
    if (node.contains("scripts")) {
        if (!node["scripts"].is_array()) return false;
        // Each script entry needs a string class, and fields, if given, must be an object, since
        // check_script looks fields up by name.
        for (const auto& entry : node["scripts"])
            if (!entry.is_object() || !entry.contains("class") || !entry["class"].is_string() ||
                (entry.contains("fields") && !entry["fields"].is_object()))
                return false;
    }
    if (node.contains("children")) {
        if (!node["children"].is_array()) return false;
        // Recursion covers the whole subtree, so one malformed descendant makes the whole file
        // unfit for walking.
        for (const auto& child : node["children"])
            if (!walkable_object(child)) return false;
    }
    return true;
}

// All or nothing: the walk starts when every root object passes, so the checks after it can index
// the JSON without testing types again.
bool walkable_scene(const json& doc) {
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) return false;
    return std::all_of(doc["objects"].begin(), doc["objects"].end(), walkable_object);
}

// Checks one scene file; make a new one for each file. The references and pointers it holds must
// outlive it. The report and the set of used classes are shared by the files of a run, while
// places, tags and classes belong to this file and start empty.
class FileLint {
public:
    FileLint(const std::filesystem::path& file, const ScriptRegistry& registry, AssetStore& assets,
             const ContentTable& content, const JsonSchema* schema, const Font* font, LintReport& report, std::set<std::string>& used,
             const std::set<std::string>& label_classes)
        : file_(file.string()), path_(file), registry_(registry), assets_(assets), content_(content), schema_(schema), font_(font),
          report_(report), used_(used), label_classes_(label_classes) {}

    // Goes from the cheapest test to the deepest: read, parse, schema, shape, walk, load. An
    // unreadable file or a schema failure ends the check, whereas a parse or shape failure still
    // goes to the loader for its more exact message.
    void run() {
        FileRead read = read_regular_file(path_, kMaxSceneFileBytes);
        if (!read.ok()) {
            add(Level::Error, "", read.problem);
            return;
        }
        const std::string& text = read.text;
        json doc;
        try {
            doc = parse_json_text(text);
        } catch (const JsonTextError&) {
            load(text);  // the loader names the line and column
            return;
        }
        if (schema_) {
            auto problems = schema_->validate(doc);
            for (const auto& problem : problems) add(Level::Error, problem.place, "does not fit the schema: " + problem.message);
            // A file that breaks the schema is neither walked nor loaded, so its other faults show
            // up once these are mended.
            if (!problems.empty()) return;
        }
        // The checks below read the file's shape without asking; without a schema to vouch
        // for it, a file of another shape goes to the loader, which names what is wrong.
        if (!walkable_scene(doc)) {
            load(text);
            return;
        }
        const json& objects = doc["objects"];
        // The roots are siblings of one another too; walk does the same for each list of children.
        check_siblings(objects, "/objects");
        for (size_t i = 0; i < objects.size(); ++i)
            walk(objects[i], "/objects/" + std::to_string(i), objects[i]["name"].get<std::string>());
        // This has to follow the walk, because check_loaded reads the places, tags and classes
        // that the walk collects.
        load(text);
    }

private:
    void add(Level level, const std::string& place, const std::string& message) {
        report_.findings.push_back({level, file_, place, message});
    }

    // Reports siblings with a ui part that share a reading order. A missing order counts as 0, so
    // two siblings that both leave it out clash. With orders 1, 2, 1 the third is reported against
    // the first, since emplace keeps the earlier entry.
    void check_siblings(const json& list, const std::string& place) {
        std::map<int, std::string> orders;
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i].contains("ui")) continue;
            int order = list[i]["ui"].contains("order") ? static_cast<int>(list[i]["ui"]["order"].get<double>()) : 0;
            std::string name = list[i]["name"].get<std::string>();
            auto [it, fresh] = orders.emplace(order, name);
            if (!fresh)
                add(Level::Error, place + "/" + std::to_string(i) + "/ui/order",
                    "'" + name + "' has the same reading order (" + std::to_string(order) + ") as its sibling '" + it->second + "'");
        }
    }

    // Visits an object before its children. `place` is the JSON pointer, such as
    // /objects/0/children/2, and `path` is the names joined by slashes, such as Root/Title, which
    // must match what SceneObject::path() returns for place_of to find it.
    void walk(const json& node, const std::string& place, const std::string& path) {
        places_[path] = place;
        if (node.contains("tag")) {
            const auto& tag = node["tag"].get_ref<const std::string&>();
            if (!tag.empty() && !kKnownTags.count(tag))
                add(Level::Error, place + "/tag", "unknown tag '" + tag + "' on '" + path + "': nothing looks it up (MainCamera, Model)");
            if (tag == "Model" && !node.contains("box_collider"))
                add(Level::Error, place + "/tag", "'" + path + "' is tagged Model but has no box_collider");
            if (tag == "MainCamera" && !node.contains("camera"))
                add(Level::Error, place + "/tag", "'" + path + "' is tagged MainCamera but has no camera");
            // Kept for the end of check_loaded, which asks whether the file has a camera and a
            // model at all.
            tags_.insert(tag);
        }
        // A missing model and an empty one read alike here, as value() supplies the empty string.
        if (node.contains("mesh") && node["mesh"].value("model", "").empty())
            add(Level::Error, place + "/mesh", "'" + path + "' has a mesh with no model");
        if (node.contains("ui")) check_ui(node["ui"], place + "/ui", path);
        if (node.contains("scripts")) {
            const json& scripts = node["scripts"];
            for (size_t i = 0; i < scripts.size(); ++i) check_script(scripts[i], place + "/scripts/" + std::to_string(i), path);
        }
        if (node.contains("children")) {
            const json& children = node["children"];
            check_siblings(children, place + "/children");
            for (size_t i = 0; i < children.size(); ++i)
                walk(children[i], place + "/children/" + std::to_string(i), path + "/" + children[i]["name"].get<std::string>());
        }
    }

    void check_ui(const json& ui, const std::string& place, const std::string& path) {
        // An element without a kind is treated as a panel, so the text and button checks below
        // pass over it.
        std::string kind = ui.value("kind", "panel");
        if (!ui.contains("rect")) {
            add(Level::Error, place, "'" + path + "' has no rect");
        } else {
            // The four values are x, y, width and height. A rect that ends exactly on the canvas
            // edge passes, since the sum has to exceed the canvas size; at width 1080, x 0 is
            // accepted and x 1 is not.
            auto r = ui["rect"].get<std::vector<float>>();
            if (r[2] <= 0 || r[3] <= 0) add(Level::Error, place + "/rect", "'" + path + "' has an empty rect");
            else if (r[0] < 0 || r[1] < 0 || r[0] + r[2] > kCanvasWidth || r[1] + r[3] > kCanvasHeight)
                add(Level::Error, place + "/rect", "'" + path + "' lies outside the 1080 x 1920 canvas");
        }
        if (kind == "text" || kind == "button") {
            // A text starting with "@" names an entry in the string table. "@" alone names nothing
            // and is an error, like an empty text, while a literal such as "Heart" is a warning.
            std::string text = ui.value("text", "");
            if (text.empty() || text == "@") add(Level::Error, place + "/text", "'" + path + "' shows no text");
            else if (text[0] != '@') add(Level::Warning, place + "/text", "'" + path + "' has a literal text, not one from the string table");
        }
        if (kind == "button" && (!ui.contains("on_tap") || ui["on_tap"].empty()))
            add(Level::Error, place, "button '" + path + "' calls nothing");
    }

    // Goes through the fields that the registered class declares, not those the file happens to
    // give, so a reference the file leaves out is noticed.
    void check_script(const json& entry, const std::string& place, const std::string& path) {
        std::string name = entry["class"].get<std::string>();
        // Recorded before the registry lookup, so the name counts as used in the file whether or
        // not it is registered.
        used_.insert(name);
        classes_.insert(name);
        const ClassInfo* info = registry_.find(name);
        if (!info) return;  // the loader reports the unknown class with its place
        const json empty = json::object();
        const json& fields = entry.contains("fields") ? entry["fields"] : empty;
        for (const auto& field : info->fields) {
            if (!is_reference(field.kind)) continue;
            std::string field_place = place + "/fields/" + field.name;
            // contains() has to come first: indexing a const json object with a key it lacks is
            // undefined behaviour. An explicit null is reported at the field itself, a missing key
            // at the script entry, because the field has no place in the file.
            if (!fields.contains(field.name) || fields[field.name].is_null()) {
                add(Level::Error, fields.contains(field.name) ? field_place : place,
                    name + "." + field.name + " is left empty (" + path + ")");
                continue;
            }
            const json& value = fields[field.name];
            // A single reference needs nothing more here; a list must also have at least one entry
            // and no null among them.
            if (!value.is_array()) continue;
            if (value.empty()) add(Level::Error, field_place, name + "." + field.name + " is an empty list (" + path + ")");
            for (size_t i = 0; i < value.size(); ++i)
                if (value[i].is_null()) add(Level::Error, field_place + "/" + std::to_string(i), name + "." + field.name + "[" + std::to_string(i) + "] is left empty (" + path + ")");
        }
    }

    // Parses the text with the real loader and turns each of its faults into a finding. Reached
    // also for files that could not be parsed or walked, in which case the maps filled by walk are
    // still empty.
    void load(const std::string& text) {
        SceneLoadContext context{registry_, assets_, content_};
        LoadedScene loaded;
        try {
            loaded = parse_scene(text, file_, context);
        } catch (const SceneError& error) {
            for (const auto& fault : error.all()) {
                auto [place, message] = split_message(fault, file_);
                add(Level::Error, place, message);
            }
            return;
        }
        // What the loader merely warns about is an error to the lint, so a scene that loads with
        // warnings still fails.
        for (const auto& warning : loaded.warnings) {
            auto [place, message] = split_message(warning, file_);
            add(Level::Error, place, message);
        }
        check_loaded(*loaded.scene);
    }

    // Gives an empty place when the path was not walked, so callers that append "/ui/text" then
    // report just that suffix.
    std::string place_of(const SceneObject& object) const {
        auto found = places_.find(object.path());
        return found == places_.end() ? "" : found->second;
    }

    // Whether the object or anything below it carries a non-empty text. Panels and images do not
    // count even if they have a text. The visit runs over the whole tree, and once found is true
    // it stays so.
    static bool shows_text(const std::shared_ptr<SceneObject>& root) {
        bool found = false;
        for_each_object(root, [&](const std::shared_ptr<SceneObject>& o) {
            found = found || (o->ui && o->ui->kind != UiKind::Panel && o->ui->kind != UiKind::Image && !o->ui->text.empty());
        });
        return found;
    }

    // Checks that need the built scene instead of the JSON: placeholder texts, text fit, panels
    // without text, parts, and what the viewing scripts rely on.
    void check_loaded(const Scene& scene) {
        for (const auto& root : scene.roots) {
            for_each_object(root, [&](const std::shared_ptr<SceneObject>& object) {
                if (object->ui && !object->ui->text.empty()) {
                    std::string word = placeholder_in(object->ui->text);
                    if (!word.empty())
                        add(Level::Error, place_of(*object) + "/ui/text", "'" + object->path() + "' shows a placeholder text ('" + word + "')");
                    // The words "' does not fit: " in this message are also the mark by which
                    // lint_fit_in_other_languages picks its findings, so both must change
                    // together. The leading quote keeps schema findings ("does not fit the
                    // schema") from matching.
                    if (font_)
                        if (auto problem = text_fit_problem(*object->ui, *font_))
                            add(Level::Error, place_of(*object) + "/ui/text", "'" + object->path() + "' does not fit: " + *problem);
                }
                for (const auto& script : object->scripts()) {
                    for (const auto& field : script->class_info().fields) {
                        // A field without a read_object accessor is skipped. For the others, a
                        // target that is null or not a panel raises nothing here.
                        if (!field.read_object) continue;
                        SceneObject* target = field.read_object(*script);
                        if (target && target->ui && target->ui->kind == UiKind::Panel && !shows_text(target->shared_from_this()))
                            add(Level::Error, place_of(*target),
                                "panel '" + target->path() + "' (" + script->class_name() + "." + field.name + ") holds no text for the learner");
                    }
                }
            });
        }
        for (const auto& finding : check_parts(scene, assets_, content_, label_classes_))
            add(Level::Error, place_of(*finding.object) + finding.where, finding.message);
        // The viewing scripts find the model by tag and zoom the main camera.
        for (const char* viewer : {"TouchPad1", "PinchZoom"}) {
            // Both sets come from the walk, so a file that was not walked raises no finding here.
            // PinchZoom asks for a camera alone, TouchPad1 for a camera and a model.
            if (!classes_.count(viewer)) continue;
            if (!tags_.count("MainCamera")) add(Level::Error, "", std::string(viewer) + " is used but no object is tagged MainCamera");
            if (std::string(viewer) == "TouchPad1" && !tags_.count("Model"))
                add(Level::Error, "", "TouchPad1 is used but no object is tagged Model");
        }
    }

    std::string file_;
    std::filesystem::path path_;
    const ScriptRegistry& registry_;
    AssetStore& assets_;
    const ContentTable& content_;
    // Null when there is no usable schema; walkable_scene is then the sole test of the file's
    // shape before the walk.
    const JsonSchema* schema_;
    const Font* font_;  // null when the font could not be read: no fit check
    LintReport& report_;
    // Owned by the caller and added to by each file, so that classes no scene uses can be found at
    // the end.
    std::set<std::string>& used_;
    const std::set<std::string>& label_classes_;
    std::map<std::string, std::string> places_;  // object path -> JSON pointer
    std::set<std::string> tags_;
    std::set<std::string> classes_;
};

// The scene files in order. A name needs two digits and a dash before the rest, so "03-heart.json"
// is taken and "scene.schema.json" is not. Sorting makes the findings come in a stable order, and
// with two-digit prefixes it is also the order of the indexes. A folder that cannot be opened
// gives an empty list.
std::vector<std::filesystem::path> scene_files(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        auto name = entry.path().filename().string();
        if (entry.path().extension() == ".json" && name.size() > 3 && std::isdigit(static_cast<unsigned char>(name[0])) &&
            std::isdigit(static_cast<unsigned char>(name[1])) && name[2] == '-')
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Every scene again in each other language: the texts that language shows must fit their rects too.
void lint_fit_in_other_languages(const ScriptRegistry& registry, const LintOptions& options, AssetStore& assets, const Font* font,
                                 const std::set<std::string>& label_classes, LintReport& report) {
    // Fit is all this pass reports, so without a font there is nothing to do.
    if (!font) return;
    for (const auto& language : available_languages(options.content_dir)) {
        if (language == options.language) continue;
        ContentTable content;
        content.load_language(options.content_dir, language);
        // Each language gets a throwaway report and set of classes, so repeated findings do not
        // reach the caller's report. The files run without a schema here; their shape is still
        // tested before the walk.
        LintReport scratch;
        std::set<std::string> used;
        for (const auto& file : scene_files(options.scenes_dir))
            FileLint(file, registry, assets, content, nullptr, font, scratch, used, label_classes).run();
        // Only the fit differs between languages; everything else was reported above.
        for (const auto& finding : scratch.findings)
            if (finding.message.find("' does not fit: ") != std::string::npos)
                report.findings.push_back({options.unfinished_language, finding.file, finding.place, finding.message + " (in " + language + ")"});
    }
}

}  // namespace

// Counted afresh at each call, so it stays right while findings are still being added.
int LintReport::errors() const {
    return static_cast<int>(std::count_if(findings.begin(), findings.end(), [](const LintFinding& f) { return f.level == Level::Error; }));
}

// Whatever is not an Error counts as a warning, so the two numbers add up to the size of the list.
int LintReport::warnings() const { return static_cast<int>(findings.size()) - errors(); }

// Faults in the shared inputs become findings and the run goes on with what is left: no schema
// means no schema check, no font means no fit check. A missing scene folder is the one case that
// returns early.
LintReport lint_scenes(const ScriptRegistry& registry, const LintOptions& options) {
    LintReport report;
    const std::string folder = options.scenes_dir.string();
    std::error_code ec;
    // With the error code argument a missing folder yields false instead of an exception.
    if (!std::filesystem::is_directory(options.scenes_dir, ec)) {
        report.findings.push_back({Level::Error, folder, "", "no such folder"});
        return report;
    }

    // Stays empty unless the schema was read, parsed and found valid; the file loop then passes a
    // null pointer.
    std::optional<JsonSchema> schema;
    std::filesystem::path schema_file = options.schema;
    if (schema_file.empty()) schema_file = options.scenes_dir / "scene.schema.json";
    {
        // A schema that cannot be read or is not a valid schema is an error of its own; the
        // files are then checked without it.
        const std::string name = schema_file.string();
        FileRead read = read_regular_file(schema_file, kMaxSchemaFileBytes);
        json doc;
        // Holds the read or the parse failure, whichever occurs. An empty value means doc was
        // parsed, and that is the condition for building the checker from it.
        std::string problem = read.ok() ? "" : read.problem;
        if (read.ok()) {
            try {
                doc = parse_json_text(read.text);
            } catch (const JsonTextError& error) {
                problem = error.what();
            }
        }
        if (!problem.empty()) {
            report.findings.push_back({Level::Error, name, "", "the schema cannot be read: " + problem});
        } else if (JsonSchema checker(doc); !checker.problems().empty()) {
            for (const auto& fault : checker.problems())
                report.findings.push_back({Level::Error, name, fault.place, "not a valid schema: " + fault.message});
        } else {
            // The checker declared in the if above is still in scope in this branch, so it can be
            // moved out before it ends.
            schema.emplace(std::move(checker));
            // Keywords the checker does not support are warnings, and the schema is used all the
            // same.
            for (const auto& keyword : schema->unsupported_keywords())
                report.findings.push_back({Level::Warning, name, "", "keyword '" + keyword + "' is not checked by the lint"});
        }
    }

    ContentTable content;
    content.load_language(options.content_dir, options.language);
    // The problem text takes the place of the file name, so the printed line reads "error:
    // PROBLEM: bad string table entry". The font error below does the same.
    for (const auto& problem : content.problems()) report.findings.push_back({Level::Error, problem, "", "bad string table entry"});
    AssetStore assets(options.assets_dir, ImageDecoding::WhenLoaded);  // a damaged image is reported here

    std::set<std::string> used;
    const std::set<std::string> label_classes(options.label_classes.begin(), options.label_classes.end());
    auto files = scene_files(options.scenes_dir);
    // Texts are checked in the font the app ships.
    std::string font_error;
    auto font = Font::load(options.assets_dir / "fonts" / "DejaVuSans.ttf", font_error);
    if (!font) report.findings.push_back({Level::Error, font_error, "", "texts cannot be checked for fit"});
    for (const auto& file : files)
        FileLint(file, registry, assets, content, schema ? &*schema : nullptr, font.get(), report, used, label_classes).run();

    // These checks make sense for a complete catalogue. On a partial folder they would report each
    // absent scene and each class the folder does not use.
    if (options.whole_set) {
        for (int index = 0; index < kCatalogueSize; ++index) {
            // Two digits, the dash and the closing zero fill the four bytes exactly.
            char prefix[4];
            std::snprintf(prefix, sizeof prefix, "%02d-", index);
            // rfind with position 0 tests for a prefix: index 3 gives "03-", which matches
            // "03-heart.json" but not "13-03-x.json".
            int count = static_cast<int>(std::count_if(files.begin(), files.end(), [&](const auto& f) { return f.filename().string().rfind(prefix, 0) == 0; }));
            if (count == 0) report.findings.push_back({Level::Error, folder, "", "no scene for catalogue index " + std::to_string(index) + " (" + prefix + "*.json)"});
            if (count > 1) report.findings.push_back({Level::Error, folder, "", std::to_string(count) + " scene files for catalogue index " + std::to_string(index) + "; the first one is loaded"});
        }
        // Has to come after the file loop, which fills `used`. A class that appears just in files
        // that failed before the walk is listed here as unused.
        for (const ClassInfo* info : registry.classes())
            if (!used.count(info->name)) report.findings.push_back({Level::Warning, folder, "", "class " + info->name + " is registered but no scene uses it"});
        lint_languages(options.content_dir, report, options.unfinished_language);
        lint_fit_in_other_languages(registry, options, assets, font.get(), label_classes, report);
        lint_latin_terms(options.content_dir, report);
    }
    return report;
}

// One line per finding, such as "error: 03-heart.json: /objects/0/tag: ...", with the place left
// out when it is empty. The summary line is printed even when there are no findings.
void print_report(const LintReport& report, std::ostream& out) {
    for (const auto& f : report.findings) {
        out << (f.level == Level::Error ? "error: " : "warning: ") << f.file;
        if (!f.place.empty()) out << ": " << f.place;
        out << ": " << f.message << '\n';
    }
    // The plural is used for every number but 1: "0 errors", "1 error", "2 errors".
    auto count = [](int n, const char* word) { return std::to_string(n) + " " + word + (n == 1 ? "" : "s"); };
    out << count(report.errors(), "error") << ", " << count(report.warnings(), "warning") << '\n';
}

}  // namespace soma
