// The session commands of models made of named parts: a tap on a canvas point of the model,
// showing a part as the terminal's `show` does, and the expectations on what is picked,
// highlighted, pinned and facing the viewer.
#include "platform/mesh.hpp"
#include "platform/part_view.hpp"
#include "platform/scene_object.hpp"
#include "player/session/session_runner.hpp"

namespace soma {
namespace {

// The count must match exactly. The words checked start after the command's name or, for an
// expectation, after the name that follows `expect`.
void need(const Words& args, size_t count, const char* usage) {
    if (args.size() != count) throw SessionError(std::string("usage: ") + usage);
}

// The one visible model with named parts.
std::shared_ptr<SceneObject> parts_model(SessionRunner& r) {
    // None or several is a SessionError rather than a guess, so the handlers that call this can
    // rely on one definite model.
    auto models = part_models(r.engine());
    if (models.empty()) throw SessionError("no model with named parts is visible");
    if (models.size() > 1) throw SessionError("more than one model with named parts is visible");
    return models.front();
}

// Lets a session write `none` for an empty part name, in the wanted word as well as in the
// messages.
std::string shown(const std::string& name) { return name.empty() ? "none" : name; }

// The match is exact, including upper and lower case.
void expect_name(const std::string& what, const std::string& found, const std::string& wanted) {
    if (shown(found) != wanted) throw ExpectationFailed(what + " is " + shown(found) + ", expected " + wanted);
}

}  // namespace

void add_parts_commands(SessionCommands& table) {
    auto& c = table.commands;
    c["pick"] = [](SessionRunner& r, const Words& a) {
        need(a, 2, "pick X Y");
        Input& input = r.engine().input();
        input.pointer_down(static_cast<float>(SessionRunner::number(a[0])), static_cast<float>(SessionRunner::number(a[1])));
        // One frame runs with the pointer down and another after its release, so the engine steps
        // once in each state before the next session line.
        r.frames(1);
        input.pointer_up();
        r.frames(1);
    };
    c["show"] = [](SessionRunner& r, const Words& a) {
        need(a, 1, "show PART");
        auto model = parts_model(r);
        auto card = model->mesh->card.empty() ? nullptr : r.engine().find_object(model->mesh->card);
        // The rectangle of the model's card is passed on only when the model names a card, that
        // object is found and it has a UI. In the other cases `from` stays empty and the part is
        // shown all the same.
        std::optional<Rect> from = card && card->ui ? std::optional<Rect>(card->ui->rect) : std::nullopt;
        if (!show_part(r.engine(), model, a[0], from, true)) throw SessionError("the model has no part '" + a[0] + "'");
        r.frames(1);
    };

    auto& e = table.expectations;
    e["picked"] = [](SessionRunner& r, const Words& a) {
        need(a, 1, "expect picked PART|none");
        expect_name("the picked part", parts_model(r)->mesh->view.picked, a[0]);
    };
    e["highlighted"] = [](SessionRunner& r, const Words& a) {
        need(a, 1, "expect highlighted PART|none");
        expect_name("the highlighted part", parts_model(r)->mesh->view.highlighted, a[0]);
    };
    e["pinned"] = [](SessionRunner& r, const Words& a) {
        need(a, 1, "expect pinned PART|none");
        const PartView& view = parts_model(r)->mesh->view;
        // A pin holds no name of its own: the pinned part is the highlighted one while `pin_card`
        // is set. With a part highlighted and `pin_card` unset, this compares "none".
        expect_name("the pinned part", view.pin_card ? view.highlighted : "", a[0]);
    };
    e["facing"] = [](SessionRunner& r, const Words& a) {
        need(a, 1, "expect facing PART");
        auto model = parts_model(r);
        // Checked before the facing test so that a misspelt part stops the session as an error
        // (status 2), not as a failed expectation (status 1).
        if (!model->mesh->find_part(a[0])) throw SessionError("the model has no part '" + a[0] + "'");
        if (!part_faces_viewer(r.engine(), model, a[0])) throw ExpectationFailed("part " + a[0] + " does not face the viewer");
    };
}

}  // namespace soma
