// The window draws through the main camera exactly as pointer picking looks through it.
#include "player/window/window_camera.hpp"

#include <gtest/gtest.h>

#include "platform/pointer_pick.hpp"
#include "platform/scene_object.hpp"

namespace soma {
namespace {

// Checks that drawing and picking agree for perspective and orthographic cameras, moved and
// turned. Each case becomes a scene object with a camera; screen_point_ray casts a ray from a
// canvas point, and canvas_point_of must bring points on that ray back to where it started. A
// second test pins down the directions, which a round trip alone would miss if both sides were
// mirrored alike.
struct CameraCase {
    const char* name;
    glm::vec3 position, rotation_degrees;
    bool orthographic;
    float size_or_fov;
};

const CameraCase kCameras[] = {
    {"perspective at the origin", {0, 0, 0}, {0, 0, 0}, false, 60},
    {"narrow perspective, moved", {1, 2, -8}, {0, 0, 0}, false, 17},
    {"perspective turned and tilted", {0, 1, -5}, {15, -30, 0}, false, 45},
    {"orthographic", {0, 0, -10}, {0, 0, 0}, true, 5},
    {"orthographic turned", {3, 0, 0}, {0, -90, 10}, true, 2.5f},
};

std::shared_ptr<SceneObject> camera_object(const CameraCase& c) {
    auto object = std::make_shared<SceneObject>("Camera");
    object->camera = std::make_shared<Camera>();
    // The flag also picks which field the next line writes: the orthographic size or the field of
    // view. The other keeps its default.
    object->camera->orthographic = c.orthographic;
    (c.orthographic ? object->camera->orthographic_size : object->camera->field_of_view) = c.size_or_fov;
    object->transform.local_position = c.position;
    object->transform.local_rotation = quat_from_euler_degrees(c.rotation_degrees);
    return object;
}

TEST(WindowCamera, EveryPointOnAPickRayIsDrawnAtThePointThatCastIt) {
    // The centre, two opposite corners and two lopsided points, so that swapped or flipped axes
    // show up.
    const glm::vec2 canvas_points[] = {{540, 960}, {0, 0}, {1080, 1920}, {100, 1700}, {900, 300}};
    for (const auto& c : kCameras) {
        auto owner = camera_object(c);
        const SceneObject& camera = *owner;
        for (glm::vec2 point : canvas_points) {
            Ray ray = screen_point_ray(camera, point);
            // Several distances along one ray must land on the same canvas point, which tests the
            // perspective divide as well as the direction.
            for (float t : {1.0f, 4.0f, 50.0f}) {
                SCOPED_TRACE(::testing::Message() << c.name << " at " << point.x << "," << point.y << " t=" << t);
                glm::vec2 drawn = canvas_point_of(camera, ray.origin + ray.direction * t);
                EXPECT_NEAR(drawn.x, point.x, 0.05f);
                EXPECT_NEAR(drawn.y, point.y, 0.05f);
            }
        }
    }
}

TEST(WindowCamera, TheCamerasRightAndUpAreTheCanvassRightAndUp) {
    for (const auto& c : kCameras) {
        SCOPED_TRACE(c.name);
        auto owner = camera_object(c);
        const SceneObject& camera = *owner;
        const Transform& t = camera.transform;
        glm::vec3 ahead = t.world_position() + t.forward() * 10.0f;
        glm::vec2 centre = canvas_point_of(camera, ahead);
        EXPECT_NEAR(centre.x, 540.0f, 0.05f);
        EXPECT_NEAR(centre.y, 960.0f, 0.05f);
        EXPECT_GT(canvas_point_of(camera, ahead + t.right()).x, 540.0f);
        // Canvas y grows downwards, so a step up in the world gives a smaller y than the centre's
        // 960.
        EXPECT_LT(canvas_point_of(camera, ahead + t.up()).y, 960.0f);
        // Nearer things hide farther ones: depth grows along the forward axis.
        auto depth = [&](glm::vec3 p) {
            // The view matrix applies first, then the projection. Dividing by w makes perspective
            // depths comparable.
            glm::vec4 clip = camera_projection(camera) * camera_view(camera) * glm::vec4(p, 1.0f);
            return clip.z / clip.w;
        };
        EXPECT_LT(depth(ahead), depth(ahead + t.forward()));
    }
}

}  // namespace
}  // namespace soma
