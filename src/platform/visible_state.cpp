/*
 * Condenses what is on show into one 64-bit number and tells how soon something timed falls due.
 * Comparing two results of visible_state reveals a change without keeping a copy of the scene;
 * equal numbers make a change unlikely, not impossible. Addresses are part of the hash, so numbers
 * compare only within one run of the process.
 */
#include "platform/visible_state.hpp"

#include <algorithm>
#include <cstring>
#include <string>
#include <type_traits>

#include "platform/engine.hpp"

namespace soma {

namespace {

// FNV-1a over the bytes of plain values and texts.
class Fingerprint {
public:
    // Hashes the raw bytes, padding included, so a type with padding could give different numbers
    // for equal values.
    template <class T>
        requires std::is_trivially_copyable_v<T>
    void add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char byte : bytes) mix(byte);
    }
    void add(const std::string& text) {
        // The length goes first so that neighbouring texts cannot run together: "ab" then "c"
        // differs from "a" then "bc".
        add(text.size());
        for (char c : text) mix(static_cast<unsigned char>(c));
    }
    std::uint64_t value() const { return hash_; }

private:
    void mix(unsigned char byte) {
        hash_ ^= byte;
        hash_ *= 1099511628211ull;
    }
    std::uint64_t hash_ = 14695981039346656037ull;
};

void add_object(Fingerprint& print, const SceneObject& object) {
    print.add(&object);
    print.add(object.active_self());
    print.add(object.transform.local_position);
    print.add(object.transform.local_rotation);
    print.add(object.transform.local_scale);
    if (const auto& camera = object.camera) {
        print.add(camera->enabled);
        print.add(camera->orthographic);
        print.add(camera->orthographic_size);
        print.add(camera->field_of_view);
        print.add(camera->near_plane);
        print.add(camera->far_plane);
    }
    if (const auto& mesh = object.mesh) {
        print.add(mesh->model);
        print.add(mesh->color);
        print.add(mesh->view.highlighted);
        // Hashing the presence flag separately makes a card that appears or goes count as a
        // change.
        print.add(mesh->view.pin_card.has_value());
        if (mesh->view.pin_card) print.add(*mesh->view.pin_card);
        print.add(mesh->view.turn_left);  // a model still turning to show a part
    }
    if (const auto& ui = object.ui) {
        print.add(ui->kind);
        print.add(ui->rect);
        print.add(ui->order);
        print.add(ui->style);
        print.add(ui->text);
        // Only the image's address is hashed, so pixels altered in place would go unnoticed.
        print.add(ui->image.get());
    }
    if (const auto& animation = object.animation) {
        print.add(animation->playing());
        print.add(animation->fade_count());
    }
}

}  // namespace

std::uint64_t visible_state(const Engine& engine) {
    Fingerprint print;
    print.add(engine.loaded_scene_index());
    engine.visit_objects([&](const std::shared_ptr<SceneObject>& object) {
        add_object(print, *object);
        return false;
    });
    for (const auto& draw : engine.gui().draw_list()) {
        print.add(draw.rect);
        print.add(draw.text);
        print.add(draw.image.get());
    }
    const AdNetwork& ads = engine.ads();
    const BannerView* banner = ads.banner_on_screen();
    // The pointer is hashed even when null, so a banner leaving the screen changes the result.
    print.add(banner);
    if (banner) print.add(banner->position());
    print.add(ads.full_screen());
    return print.value();
}

std::optional<double> next_due_in(const Engine& engine) {
    if (engine.load_pending()) return 0.0;
    std::optional<double> next;
    auto consider = [&](std::optional<double> in) {
        // Keeps the smallest wait and lifts overdue ones to zero: with 0.5 held, an incoming -0.2
        // gives 0. An empty value changes nothing.
        if (in) next = std::max(0.0, next ? std::min(*next, *in) : *in);
    };
    // The scheduler reports an absolute frame time, so the clock is subtracted: due at 12.5 with
    // the clock at 12.0 is a wait of 0.5.
    if (auto due = engine.scheduler().next_due()) consider(*due - engine.clock().time());
    consider(engine.ads().next_answer_in());
    return next;
}

}  // namespace soma
