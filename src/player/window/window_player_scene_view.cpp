#include "player/window/window_player_scene_view.hpp"

#include <cmath>

#include <SDL_opengl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/engine.hpp"
#include "platform/pointer_pick.hpp"
#include "player/window/window_camera.hpp"

namespace soma {
namespace {

void draw_triangles(const TriangleModel& model) {
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(ModelVertex), &model.vertices[0].position);
    glNormalPointer(GL_FLOAT, sizeof(ModelVertex), &model.vertices[0].normal);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(model.vertices.size()));
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

}  // namespace

int draw_scene_models(const Engine& engine, ModelCache& models, const CanvasView& view, int drawable_height) {
    auto camera_object = main_camera_object(engine);
    if (!camera_object) return 0;

    // Only the canvas area: the letterbox bars stay empty, and the aspect matches picking.
    int x = static_cast<int>(std::lround(view.offset_x));
    int width = static_cast<int>(std::lround(kCanvasWidth * view.scale));
    int height = static_cast<int>(std::lround(kCanvasHeight * view.scale));
    int y = drawable_height - static_cast<int>(std::lround(view.offset_y)) - height;
    glViewport(x, y, width, height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);  // OBJ windings vary; the mirror in the view flips them anyway

    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(glm::value_ptr(camera_projection(*camera_object)));
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // A key light from above the viewer's left shoulder, in eye space, and a soft fill.
    const GLfloat light_direction[4] = {-0.4f, 0.7f, 0.6f, 0.0f};
    const GLfloat diffuse[4] = {0.8f, 0.8f, 0.78f, 1.0f};
    const GLfloat ambient[4] = {0.28f, 0.28f, 0.32f, 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, light_direction);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);

    glm::mat4 world_to_eye = camera_view(*camera_object);
    int drawn = 0;
    for (const auto& object : engine.all_objects()) {
        if (!object->mesh || !object->active_in_hierarchy()) continue;
        glm::mat4 model_matrix = object->transform.world_matrix();
        // A box stands in for a missing model; it takes the collider's shape when there is one.
        bool boxed = object->mesh->model.empty();
        const TriangleModel& model = models.model(object->mesh->model);
        boxed = boxed || models.is_box(model);
        if (boxed && object->box_collider)
            model_matrix = glm::scale(glm::translate(model_matrix, object->box_collider->center), object->box_collider->size);
        glLoadMatrixf(glm::value_ptr(world_to_eye * model_matrix));
        // Lighting happens on the linear colour; the light's falloff stands in for the display curve.
        const auto& color = object->mesh->color;
        glColor3f(color[0], color[1], color[2]);
        draw_triangles(model);
        ++drawn;
    }
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_DEPTH_TEST);
    return drawn;
}

}  // namespace soma
