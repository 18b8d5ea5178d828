/*
 * Converts between local and world values by walking the parent chain on each call. Nothing is
 * cached, so a change to a parent shows at once, and the world setters store a local value with
 * the parent's part undone.
 */
#include "platform/transform.hpp"

#include <glm/gtc/matrix_transform.hpp>

namespace soma {

glm::mat4 Transform::world_matrix() const {
    // Scale acts first, then rotation, then translation: with scale 2, no rotation and position
    // (1,0,0), the point (1,0,0) lands on (3,0,0).
    glm::mat4 local = glm::translate(glm::mat4(1.0f), local_position) * glm::mat4_cast(local_rotation) *
                      glm::scale(glm::mat4(1.0f), local_scale);
    return parent ? parent->world_matrix() * local : local;
}

glm::vec3 Transform::world_position() const {
    return parent ? glm::vec3(parent->world_matrix() * glm::vec4(local_position, 1.0f)) : local_position;
}

glm::quat Transform::world_rotation() const {
    return parent ? parent->world_rotation() * local_rotation : local_rotation;
}

void Transform::set_world_position(const glm::vec3& position) {
    // The inverse exists only while no scale along the parent chain is zero.
    local_position = parent ? glm::vec3(glm::inverse(parent->world_matrix()) * glm::vec4(position, 1.0f)) : position;
}

void Transform::set_world_rotation(const glm::quat& rotation) {
    local_rotation = parent ? glm::normalize(glm::inverse(parent->world_rotation()) * rotation) : rotation;
}

void Transform::rotate_about_world_axis(const glm::vec3& axis, float radians) {
    // Multiplying on the left turns about a world axis; rotate_local multiplies on the right to
    // turn about the object's own.
    set_world_rotation(glm::normalize(glm::angleAxis(radians, glm::normalize(axis)) * world_rotation()));
}

void Transform::rotate_local(const glm::vec3& local_axis, float degrees) {
    local_rotation = glm::normalize(local_rotation * glm::angleAxis(glm::radians(degrees), glm::normalize(local_axis)));
}

void Transform::translate_local(const glm::vec3& offset) {
    set_world_position(world_position() + world_rotation() * offset);
}

void Transform::look_in_direction(const glm::vec3& direction) {
    if (glm::length(direction) < 1e-6f) return;
    glm::vec3 forward_axis = glm::normalize(direction);
    // This operand order gives a right-handed basis: up (0,1,0) cross forward (0,0,1) is right
    // (1,0,0).
    glm::vec3 right_axis = glm::cross(kWorldUp, forward_axis);
    if (glm::length(right_axis) < 1e-6f) right_axis = kWorldRight;  // looking straight up or down
    right_axis = glm::normalize(right_axis);
    glm::vec3 up_axis = glm::cross(forward_axis, right_axis);
    glm::mat3 basis(right_axis, up_axis, forward_axis);
    set_world_rotation(glm::normalize(glm::quat_cast(basis)));
}

glm::quat quat_from_euler_degrees(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    // About fixed axes the rightmost turn, roll, acts first, which equals yaw, pitch, roll about
    // the object's own turning axes.
    return glm::normalize(glm::angleAxis(r.y, kWorldUp) * glm::angleAxis(r.x, kWorldRight) *
                          glm::angleAxis(r.z, kWorldForward));
}

}  // namespace soma
