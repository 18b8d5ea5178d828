// Labels that point: every label of every menu names a part of its system's model, and pressing
// it highlights exactly that part, pins it, and turns the model until the part faces the viewer.
#include <gtest/gtest.h>

#include <set>

#include "app/register_all.hpp"
#include "labels/label_menu_table.hpp"
#include "platform/engine.hpp"
#include "platform/part_view.hpp"
#include "platform/script_registry.hpp"

namespace soma {
namespace {

// Frame counts below convert to time through this step: 60 frames make one second.
constexpr double kFrame = 1.0 / 60.0;

// The shipped scene of each label menu, by build index.
const std::vector<std::pair<int, std::string>> kMenus = {
    {1, "BodyButtonsMenu"},     {2, "DigestiveButtonsMenu"}, {3, "HEARTButtonsMenu"},       {4, "LUNGSButtonsMenu"},
    {5, "NervesButtonsMenu"},   {6, "SkeletonButtonsMenu"},  {7, "MuscularButtonsMenu"},    {8, "CirculatoryButtonsMenu"},
    {9, "UrinarySystemButtonsMenu"}, {10, "ReproductiveSystemMenu"}};

// Runs one scene as shipped, with the real assets and content, and opens its model view. The
// engine is built on registry_ and declared after it, so it is destroyed first.
class ShippedScene {
public:
    explicit ShippedScene(int index) {
        register_all_scripts(registry_);
        EngineConfig config;
        config.scenes_dir = std::filesystem::path(SOMA_SOURCE_DIR) / "scenes";
        config.assets_dir = std::filesystem::path(SOMA_SOURCE_DIR) / "assets";
        config.content_dir = std::filesystem::path(SOMA_SOURCE_DIR) / "content";
        engine_ = std::make_unique<Engine>(registry_, config);
        engine_->load_scene(index);
        engine_->step(kFrame);
        // The model view is what the menus' Three_D_Body_Button shows.
        engine_->find_object("Canvas/MainMenu_Pannel")->set_active(false);
        // The step that follows gives the newly shown view a frame before a test reads it or
        // presses a label.
        engine_->find_object("Canvas/Three_D_Body")->set_active(true);
        engine_->step(kFrame);
    }
    Engine& engine() { return *engine_; }
    std::shared_ptr<SceneObject> model() { return engine_->find_object("Canvas/Three_D_Body/Model"); }
    // Returns the first script of the class found in the scene. A missing class throws, so callers
    // can use the reference without a check.
    SceneScript& menu(const std::string& class_name) {
        for (const auto& script : engine_->scripts())
            if (script->class_name() == class_name) return *script;
        throw std::runtime_error("no " + class_name);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) engine_->step(kFrame);
    }

private:
    ScriptRegistry registry_;
    std::unique_ptr<Engine> engine_;
};

TEST(LabelParts, EveryLabelNamesAPartOfItsModelAndShowsIt) {
    int labels = 0;
    for (const auto& [index, class_name] : kMenus) {
        // One scene serves all labels of a menu, so each press starts from the highlight, pin and
        // turn that the previous label left behind.
        ShippedScene scene(index);
        auto model = scene.model();
        ASSERT_TRUE(model && model->mesh) << class_name;
        const LabelMenuTable& table = *find_label_menu_table(class_name);
        std::set<std::string> parts_named;
        for (const auto& row : table.rows) {
            SCOPED_TRACE(class_name + "." + row.handler);
            std::string label = "Canvas/Three_D_Body/Labels/Panels/" + row.panel;
            const MeshPart* part = nullptr;
            // Parts are matched by the full path of the label's panel, so renaming or moving a
            // panel in the scene breaks the link and fails the check below.
            for (const auto& p : model->mesh->parts)
                if (p.label == label) part = &p;
            ASSERT_NE(part, nullptr) << "no part for " << label;
            parts_named.insert(part->name);
            ++labels;

            scene.engine().call_handler(scene.menu(class_name), row.handler);
            scene.frames(1);
            EXPECT_EQ(model->mesh->view.highlighted, part->name);
            ASSERT_TRUE(model->mesh->view.pin_card.has_value());
            // The pin has to line up horizontally with the label that was pressed.
            EXPECT_EQ(model->mesh->view.pin_card->x, scene.engine().find_object(label)->ui->rect.x);
            // 40 frames are about 0.67 seconds, enough for the longest turn to end.
            scene.frames(40);  // a half turn takes half a second
            EXPECT_TRUE(part_faces_viewer(scene.engine(), model, part->name)) << part->name << " is not turned to face the viewer";
        }
        // The set drops repeats, so if two of nine labels led to the same part it would hold eight
        // names and the sizes would differ.
        EXPECT_EQ(parts_named.size(), table.rows.size()) << class_name << ": two labels name one part";
    }
    // The sum of all rows over the ten menus; adding or removing a label means changing this
    // number too.
    EXPECT_EQ(labels, 122);
}

TEST(LabelParts, AHiddenPartIsTurnedToFaceTheViewer) {
    // The left atrium lies at the back of the heart, behind the great vessels.
    ShippedScene scene(3);
    auto model = scene.model();
    // Makes sure the part starts out hidden; otherwise the test would pass without any turn.
    ASSERT_FALSE(part_faces_viewer(scene.engine(), model, "left_atrium"));
    glm::vec3 before = model->transform.forward();
    scene.engine().call_handler(scene.menu("HEARTButtonsMenu"), "LeftAtriumButn");
    scene.frames(1);
    // One frame after the press the turn is still under way, so some of it must be left. The 60
    // frames that follow last a full second, after which the remainder must be exactly zero.
    EXPECT_NE(model->mesh->view.turn_left, 0.0f);
    scene.frames(60);
    EXPECT_EQ(model->mesh->view.turn_left, 0.0f);
    EXPECT_TRUE(part_faces_viewer(scene.engine(), model, "left_atrium"));
    // Compares the forward direction with the one before the press, to show that the model itself
    // has turned.
    EXPECT_GT(glm::length(model->transform.forward() - before), 0.1f);
    EXPECT_NEAR(model->transform.forward().y, before.y, 1e-4f) << "the turn is about the up axis only";
}

TEST(LabelParts, AnotherLabelMovesThePinAndATapElsewhereTakesItAway) {
    ShippedScene scene(3);
    auto model = scene.model();
    scene.engine().call_handler(scene.menu("HEARTButtonsMenu"), "AortaButn");
    scene.frames(1);
    // Pressed while the aorta is still highlighted and pinned, so the new label has to replace
    // that state without a clearing tap in between.
    scene.engine().call_handler(scene.menu("HEARTButtonsMenu"), "LeftVentricleButn");
    scene.frames(1);
    EXPECT_EQ(model->mesh->view.highlighted, "left_ventricle");
    EXPECT_TRUE(model->mesh->view.pin_card);
    // A tap on empty space beside the model clears the highlight and the pin.
    scene.engine().input().pointer_down(1000, 1000);
    // Press and release each get a frame of their own, so the engine steps once with the pointer
    // down and once after it is up.
    scene.frames(1);
    scene.engine().input().pointer_up();
    scene.frames(1);
    EXPECT_EQ(model->mesh->view.highlighted, "");
    EXPECT_FALSE(model->mesh->view.pin_card);
}

}  // namespace
}  // namespace soma
