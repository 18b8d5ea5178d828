/*
 * Puts the parts of the model on screen into words, and turns a typed word into a highlight or a
 * tap point. The functions work on the first model that part_models() gives; without one they
 * answer with a sentence, or with nothing for the highlight line. Titles come from the engine's
 * content under the part's key, with the part name as the fallback. For the two lookups an empty
 * string means success, so a caller prints whatever else comes back.
 */
#include "player/terminal/terminal_parts.hpp"

#include <algorithm>
#include <cctype>

#include "platform/engine.hpp"
#include "platform/part_pick.hpp"
#include "platform/part_view.hpp"

namespace soma {
namespace {

std::string lower(std::string text) {
    // std::tolower is undefined for negative values, which a plain char above 0x7F can be; hence
    // the unsigned char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string title_of(const Engine& engine, const MeshPart& part) {
    return engine.content().find(part.key + ".title").value_or(part.name);
}

std::shared_ptr<SceneObject> shown_model(Engine& engine) {
    auto models = part_models(engine);
    return models.empty() ? nullptr : models.front();
}

}  // namespace

std::string facing_parts_text(Engine& engine) {
    auto model = shown_model(engine);
    if (!model) return "No model with named parts is on the screen.\n";
    std::string text = "What you see of the model (show NAME highlights one):\n";
    for (const auto& name : parts_facing_viewer(engine, model)) {
        const MeshPart* part = model->mesh->find_part(name);
        text += "  " + title_of(engine, *part) + " (" + name + ")\n";
    }
    return text;
}

std::string show_part_named(Engine& engine, const std::string& word) {
    auto model = shown_model(engine);
    if (!model) return "No model with named parts is on the screen.\n";
    std::string wanted = lower(word);
    for (const auto& part : model->mesh->parts) {
        // The name must match exactly, the title in any case, and the first fit wins. For a part
        // named aorta_1 with the title Aorta, AORTA finds it and AORTA_1 does not.
        if (part.name != word && lower(title_of(engine, part)) != wanted) continue;
        auto card = model->mesh->card.empty() ? nullptr : engine.find_object(model->mesh->card);
        std::optional<Rect> from = card && card->ui ? std::optional<Rect>(card->ui->rect) : std::nullopt;
        show_part(engine, model, part.name, from, true);
        return "";
    }
    return "The model has no part called '" + word + "'. Type what to see the parts facing you.\n";
}

std::string part_tap_point_named(Engine& engine, const std::string& word, float& x, float& y) {
    auto model = shown_model(engine);
    if (!model) return "No model with named parts is on the screen.\n";
    std::string wanted = lower(word);
    for (const auto& part : model->mesh->parts) {
        if (part.name != word && lower(title_of(engine, part)) != wanted) continue;
        auto point = part_tap_point(engine, model, part.name);
        if (!point) return "The " + title_of(engine, part) + " is hidden from you: turn the model (drag) and try again.\n";
        x = point->x;
        y = point->y;
        return "";
    }
    return "The model has no part called '" + word + "'. Type what to see the parts facing you.\n";
}

std::string highlight_text(Engine& engine) {
    auto model = shown_model(engine);
    if (!model || model->mesh->view.highlighted.empty()) return "";
    const MeshPart* part = model->mesh->find_part(model->mesh->view.highlighted);
    // A highlighted name that the mesh does not list is printed as it stands.
    std::string text = "Highlighted: " + (part ? title_of(engine, *part) : model->mesh->view.highlighted);
    if (model->mesh->view.pin_card) text += ", pinned";
    return text + "\n";
}

}  // namespace soma
