/*
 * Loads small JSON scenes into a test engine and checks which box collider a screen point picks.
 * The scene text puts a tagged camera in front of the boxes, and two helpers turn a world x into
 * the pixel to aim at, so the cases can be laid out in world units. The numbers assume a screen of
 * 1080 by 1920 with its middle at (540, 960). Later tests cover the choice of the main camera and
 * dragging, where pointer input has to be followed by frames before a script notices it.
 */
#include "platform/pointer_pick.hpp"

#include <gtest/gtest.h>

#include "helpers/test_engine.hpp"

namespace soma {
namespace {

using testing::TestEngine;

// A camera 10 units behind the origin looking along world forward, and boxes in front of it.
std::string scene(const std::string& camera, const std::string& boxes) {
    // The boxes are pasted in as raw JSON after a comma, so they must be one or more objects
    // without a trailing comma.
    return R"({"objects": [
        {"name": "Eye", "tag": "MainCamera", "position": [0, 0, -10], "camera": )" + camera + R"(},
        )" + boxes + "]}";
}

const std::string kPerspective = R"({"fov": 60})";
// Size is half the visible height, which makes the half width 5 * 0.5625 = 2.8125. World x 2
// therefore lands at 540 + 384 = 924, against about 873 with the perspective camera.
const std::string kOrthographic = R"({"orthographic": true, "size": 5})";

// Screen x of world x at depth 10 with the 60-degree camera: 540 + 540 * x / (10 tan 30 * 1080/1920).
float perspective_screen_x(float world_x) { return 540.0f + 540.0f * world_x / (10.0f * std::tan(glm::radians(30.0f)) * 0.5625f); }
// Screen x of world x with the orthographic size 5 camera: 540 + 540 * x / (5 * 1080/1920).
float orthographic_screen_x(float world_x) { return 540.0f + 540.0f * world_x / (5.0f * 0.5625f); }

// A miss becomes a text of its own, so hits and misses can be compared in the same way.
std::string picked(TestEngine& t, glm::vec2 point) {
    auto hit = pick_collider(t.engine(), point);
    return hit ? hit->name() : "(none)";
}

TEST(PointerPick, RayThroughScreenPointHitsBoxesInBothProjections) {
    const std::string boxes = R"(
        {"name": "Centre", "box_collider": {"size": [2, 2, 2]}},
        {"name": "Side", "position": [2, 0, 0], "box_collider": {"size": [0.5, 0.5, 0.5]}},
        {"name": "Up", "position": [0, 2, 0], "box_collider": {"size": [0.5, 0.5, 0.5]}})";
    struct Case {
        // A pointer to one of the shared strings, so that the failure message can tell the
        // projection by its address.
        const std::string* camera;
        glm::vec2 point;
        const char* hit;
    };
    // Side spans world x 1.75 to 2.25, so aiming at 2.5 passes it. The perspective pixel for x 2
    // is about 873, which the orthographic camera maps back to x 1.73: just short of Side and well
    // past Centre, whose edge is at 1.
    const Case cases[] = {
        {&kPerspective, {540, 960}, "Centre"},
        {&kPerspective, {perspective_screen_x(2.0f), 960}, "Side"},
        {&kPerspective, {perspective_screen_x(2.5f), 960}, "(none)"},
        // Screen y grows downwards and pixels are square: the box 2 up lies as far above the middle.
        {&kPerspective, {540, 960 - (perspective_screen_x(2.0f) - 540)}, "Up"},
        {&kPerspective, {540, 960 + (perspective_screen_x(2.0f) - 540)}, "(none)"},
        {&kPerspective, {0, 0}, "(none)"},
        {&kOrthographic, {540, 960}, "Centre"},
        {&kOrthographic, {orthographic_screen_x(2.0f), 960}, "Side"},
        {&kOrthographic, {perspective_screen_x(2.0f), 960}, "(none)"},  // parallel rays: no perspective shift
        {&kOrthographic, {540, 960 - (orthographic_screen_x(2.0f) - 540)}, "Up"},
    };
    for (const auto& c : cases) {
        // A new engine for each case, so no scene or pointer state carries over.
        TestEngine t;
        t.load(0, scene(*c.camera, boxes));
        EXPECT_EQ(picked(t, c.point), c.hit) << (c.camera == &kPerspective ? "perspective" : "orthographic") << " at "
                                             << c.point.x << ", " << c.point.y;
    }
}

TEST(PointerPick, NearestHitWinsWhateverTheSceneOrder) {
    TestEngine t;
    // Far is listed first although its front face is 14 units from the camera and Near's is 9.5,
    // so taking the first hit in scene order would give the wrong answer.
    t.load(0, scene(kPerspective, R"(
        {"name": "Far", "position": [0, 0, 5], "box_collider": {"size": [2, 2, 2]}},
        {"name": "Near", "box_collider": {"size": [1, 1, 1]}},
        {"name": "Behind", "position": [0, 0, -12], "box_collider": {"size": [1, 1, 1]}})"));
    EXPECT_EQ(picked(t, {540, 960}), "Near");
    // A disabled collider must let the ray through to the box behind it, not swallow the hit.
    t.object("Near")->box_collider->enabled = false;
    EXPECT_EQ(picked(t, {540, 960}), "Far");
    t.object("Far")->set_active(false);
    EXPECT_EQ(picked(t, {540, 960}), "(none)") << "a box behind the camera is not hit";
}

TEST(PointerPick, ColliderFollowsTheObjectsScaleRotationAndParents) {
    TestEngine t;
    t.load(0, scene(kPerspective, R"(
        {"name": "Holder", "position": [2, 0, 0], "active": true, "children": [
            {"name": "Wide", "scale": [4, 1, 1], "box_collider": {"size": [0.5, 0.5, 0.5]}}]},
        {"name": "Turned", "position": [0, 2, 0], "rotation": [0, 0, 90], "box_collider": {"size": [0.2, 2, 0.2]}})"));
    // Wide spans world x 1 to 3 through its scale; Turned lies along world x after its roll.
    EXPECT_EQ(picked(t, {perspective_screen_x(1.2f), 960}), "Wide");
    // Without the parent's shift, Wide would span x -1 to 1 and be hit here; with it, the left
    // edge is at 1.
    EXPECT_EQ(picked(t, {perspective_screen_x(0.8f), 960}), "(none)");
    // Pixels are square, so the sideways offset for 2 units also serves as the upward one: about
    // 960 - 333 = 627.
    float up_y = 960 - (perspective_screen_x(2.0f) - 540);
    // Before its roll Turned reaches just 0.1 to each side of x 0; the quarter turn lays its
    // length of 2 along x, from -1 to 1.
    EXPECT_EQ(picked(t, {perspective_screen_x(0.8f), up_y}), "Turned");
    t.object("Holder")->set_active(false);
    EXPECT_EQ(picked(t, {perspective_screen_x(1.2f), 960}), "(none)") << "a hidden parent hides the collider";
}

TEST(PointerPick, NoMainCameraPicksNothing) {
    TestEngine t;
    t.load(0, R"({"objects": [
        {"name": "Eye", "position": [0, 0, -10], "camera": {}},
        {"name": "Box", "box_collider": {}}]})");
    EXPECT_EQ(main_camera_object(t.engine()), nullptr) << "a camera without the tag is not the main camera";
    EXPECT_EQ(picked(t, {540, 960}), "(none)");
    // Asking for the camera itself throws when there is none, while main_camera_object() gives
    // null and picking counts as a miss.
    EXPECT_THROW(main_camera(t.engine()), NullReference);
}

TEST(PointerPick, MainCameraIsTheFirstEnabledTaggedCamera) {
    TestEngine t;
    t.load(0, R"({"objects": [
        {"name": "Off", "tag": "MainCamera", "camera": {"enabled": false}},
        {"name": "Hidden", "tag": "MainCamera", "active": false, "camera": {}},
        {"name": "First", "tag": "MainCamera", "camera": {"fov": 40}},
        {"name": "Second", "tag": "MainCamera", "camera": {}}]})");
    // Off drops out through its disabled camera and Hidden through its inactive object; First then
    // beats Second by scene order, and its fov of 40 shows which camera was returned.
    EXPECT_EQ(main_camera_object(t.engine())->name(), "First");
    EXPECT_FLOAT_EQ(main_camera(t.engine()).field_of_view, 40.0f);
}

// A drag that began on a collider reaches the object's scripts every frame the pointer is held.
class DragCounter : public SceneScript {
public:
    int drags = 0;
    void OnPointerDrag() override { ++drags; }
};

TEST(PointerPick, DragStartsOnlyOnAColliderAndLastsWhileHeld) {
    // The script class is registered while the engine is being set up, because the scene loaded
    // next refers to it by name.
    TestEngine t([](ScriptRegistry& r) { r.add<DragCounter>("DragCounter"); });
    t.load(0, scene(kPerspective, R"({"name": "Box", "box_collider": {}, "scripts": [{"class": "DragCounter"}]})"));
    auto counter = t.script<DragCounter>("Box", "DragCounter");
    Input& input = t.engine().input();

    input.pointer_down(0, 0);  // beside the box
    t.frames(3);
    EXPECT_EQ(counter->drags, 0);
    // Ends the press that missed, so that the next one is judged afresh by where it lands.
    input.pointer_up();
    t.frames(1);

    input.pointer_down(540, 960);
    t.frames(3);
    // One call for each frame held, the first frame after the press included.
    EXPECT_EQ(counter->drags, 3);
    t.object("Box")->box_collider->enabled = false;  // the drag already began: it goes on
    t.frames(1);
    EXPECT_EQ(counter->drags, 4);
    input.pointer_up();
    t.frames(2);
    EXPECT_EQ(counter->drags, 4);
}

}  // namespace
}  // namespace soma
