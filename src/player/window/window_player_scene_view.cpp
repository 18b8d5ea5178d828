/*
 * Collects the triangles of each active object that has a mesh, with a world matrix and a colour,
 * and hands them to the renderer as one batch. The batch points into the triangle data got from
 * the model cache and does not copy it, so that data must stay in place until draw_meshes()
 * returns.
 */
#include "player/window/window_player_scene_view.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine.hpp"
#include "platform/pointer_pick.hpp"
#include "player/window/window_camera.hpp"
#include "player/window/window_part_view.hpp"

namespace soma {

int draw_scene_models(const Engine& engine, ModelCache& models, Renderer& renderer) {
    auto camera_object = main_camera_object(engine);
    if (!camera_object) return 0;
    static_assert(sizeof(ModelVertex) == 6 * sizeof(float), "the renderer reads position then normal");
    std::vector<MeshInstance> meshes;
    for (const auto& object : engine.all_objects()) {
        if (!object->mesh || !object->active_in_hierarchy()) continue;
        glm::mat4 world = object->transform.world_matrix();
        // A box stands in for a missing model; it takes the collider's shape when there is one.
        const TriangleModel& model = models.model(object->mesh->model);
        bool boxed = object->mesh->model.empty() || models.is_box(model);
        // The scale applies first, then the shift to the centre, then the object's own matrix, so
        // the collider's centre and size count in the object's local space.
        if (boxed && object->box_collider)
            world = glm::scale(glm::translate(world, object->box_collider->center), object->box_collider->size);
        const auto& color = object->mesh->color;
        if (!object->mesh->parts.empty()) {
            // A model of named parts: each part on its own, in its shade or highlighted.
            const auto& parts = models.parts(object->mesh->model);
            for (size_t i = 0; i < parts.size(); ++i) {
                const TriangleModel& triangles = parts[i].triangles;
                // Empty parts are skipped, but `i` still counts them, so part_color() gets the
                // part's index in the model's full list.
                if (triangles.vertices.empty()) continue;
                MeshVertices part{.key = &triangles, .data = &triangles.vertices.front().position.x,
                                  .vertex_count = triangles.vertices.size()};
                meshes.push_back({part, world, part_color(*object->mesh, static_cast<int>(i), parts[i].name, {color[0], color[1], color[2]})});
            }
            // With no parts found for the model, the object falls through and is drawn whole in
            // its plain colour.
            if (!parts.empty()) continue;
        }
        MeshVertices vertices{.key = &model,
                              .data = &model.vertices.front().position.x,
                              .vertex_count = model.vertices.size()};
        if (model.vertices.empty()) continue;
        meshes.push_back({vertices, world, {color[0], color[1], color[2]}});
    }
    renderer.draw_meshes(camera_projection(*camera_object), camera_view(*camera_object), meshes);
    // This counts batch entries: an object drawn as three parts adds 3.
    return static_cast<int>(meshes.size());
}

}  // namespace soma
