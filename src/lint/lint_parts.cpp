/*
 * Checks that models made of named parts agree with the scene around them. A first walk holds the
 * meshes that list parts against their model, the string table and the scene tree, and gathers the
 * label paths those parts name. A second walk reads the object fields of the label scripts and
 * reports the panels that were not gathered, so the first must have covered all roots before the
 * second begins.
 */
#include "lint/lint_parts.hpp"

#include "platform/assets.hpp"
#include "platform/content_table.hpp"
#include "platform/model.hpp"
#include "platform/scene.hpp"
#include "platform/scene_object.hpp"
#include "platform/scene_script.hpp"
#include "platform/script_registry.hpp"

namespace soma {
namespace {

void check_model(const Scene& scene, const SceneObject& object, AssetStore& assets, const ContentTable& content,
                 std::set<std::string>& labels, std::vector<PartFinding>& out) {
    const Mesh& mesh = *object.mesh;
    std::shared_ptr<const Model> model;
    try {
        model = assets.model(mesh.model);
    } catch (const AssetError&) {
        return;  // the scene load reported it
    }
    // Goes from the model to the scene's list; a listed part that the model lacks is not looked
    // for here.
    for (const auto& part : model->parts)
        if (!mesh.find_part(part.name))
            out.push_back({&object, "/mesh/parts", "part '" + part.name + "' of " + mesh.model + " is not listed: a tap on it would name nothing"});
    for (std::size_t i = 0; i < mesh.parts.size(); ++i) {
        const MeshPart& part = mesh.parts[i];
        std::string at = "/mesh/parts/" + std::to_string(i);
        // A part with the key "heart.aorta" needs both "heart.aorta.title" and "heart.aorta.text";
        // each one missing is a finding of its own.
        for (const char* suffix : {".title", ".text"})
            if (!content.find(part.key + suffix))
                out.push_back({&object, at + "/key", "part '" + part.name + "' has no text '" + part.key + suffix + "' in the string table"});
        // A label is optional, so a part without one is complete at this point.
        if (part.label.empty()) continue;
        if (!find_object(scene.roots, part.label))
            out.push_back({&object, at + "/label", "the label of part '" + part.name + "', '" + part.label + "', is no object of the scene"});
        // check_parts compares these strings with panel->path(), so a label has to be spelled as
        // path() writes it.
        labels.insert(part.label);
    }
    // One finding at most for the card. The last branch can use `card` without a test, because the
    // branch before it took the null case.
    if (mesh.card.empty()) {
        out.push_back({&object, "/mesh", "'" + object.path() + "' has parts but no card to name a tapped part"});
    } else if (auto card = find_object(scene.roots, mesh.card); !card) {
        out.push_back({&object, "/mesh/card", "the card '" + mesh.card + "' is no object of the scene"});
    } else if (!card->find_child("Title") || !card->find_child("Text")) {
        out.push_back({&object, "/mesh/card", "the card '" + mesh.card + "' needs a Title and a Text"});
    }
}

}  // namespace

std::vector<PartFinding> check_parts(const Scene& scene, AssetStore& assets, const ContentTable& content,
                                     const std::set<std::string>& label_classes) {
    std::vector<PartFinding> out;
    std::set<std::string> labels;  // the label panels that name a part
    for (const auto& root : scene.roots)
        for_each_object(root, [&](const std::shared_ptr<SceneObject>& object) {
            if (object->mesh && !object->mesh->parts.empty()) check_model(scene, *object, assets, content, labels, out);
        });
    for (const auto& root : scene.roots)
        for_each_object(root, [&](const std::shared_ptr<SceneObject>& object) {
            for (const auto& script : object->scripts()) {
                if (!label_classes.count(script->class_name())) continue;
                for (const auto& field : script->class_info().fields) {
                    // Fields without read_object, and those that yield null, name no panel and are
                    // passed over.
                    SceneObject* panel = field.read_object ? field.read_object(*script) : nullptr;
                    if (panel && !labels.count(panel->path()))
                        out.push_back({object.get(), "", script->class_name() + "." + field.name + " ('" + panel->path() +
                                                             "') names no part of a model in the scene"});
                }
            }
        });
    return out;
}

}  // namespace soma
