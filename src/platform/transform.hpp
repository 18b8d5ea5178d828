// Transform: local position, rotation (quaternion) and scale, with world values derived
// through the parent chain. World space is y up, x right, z forward.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace soma {

inline constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};
inline constexpr glm::vec3 kWorldRight{1.0f, 0.0f, 0.0f};
inline constexpr glm::vec3 kWorldForward{0.0f, 0.0f, 1.0f};

class Transform {
public:
    glm::vec3 local_position{0.0f};
    glm::quat local_rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 local_scale{1.0f};

    // The parent's transform, or nullptr for a root. Set by SceneObject.
    const Transform* parent = nullptr;

    // The local-to-world matrix.
    glm::mat4 world_matrix() const;
    glm::vec3 world_position() const;
    glm::quat world_rotation() const;
    // Sets the world position, keeping the world rotation.
    void set_world_position(const glm::vec3& position);
    void set_world_rotation(const glm::quat& rotation);

    // The object's own axes in world space.
    glm::vec3 forward() const { return world_rotation() * kWorldForward; }
    glm::vec3 right() const { return world_rotation() * kWorldRight; }
    glm::vec3 up() const { return world_rotation() * kWorldUp; }

    // Turns about a world-space axis through the object's own position (position unchanged).
    // A positive angle about world up turns forward towards right.
    void rotate_about_world_axis(const glm::vec3& axis, float radians);
    // Turns about one of the object's own axes (given in its own space), in degrees.
    void rotate_local(const glm::vec3& local_axis, float degrees);
    // Moves by a translation given in the object's own axes.
    void translate_local(const glm::vec3& offset);
    // Points forward along `direction`, with world up as the up reference. A zero direction does nothing.
    void look_in_direction(const glm::vec3& direction);
};

// Euler angles in degrees (x, y, z), applied as yaw (y), then pitch (x), then roll (z).
glm::quat quat_from_euler_degrees(const glm::vec3& degrees);

}  // namespace soma
