// Finding objects by path: the same answers with a few children (a scan) and with many
// (a hash), with names shared by siblings and by roots.
#include "platform/scene.hpp"

#include <gtest/gtest.h>

namespace soma {
namespace {

// Roots "Canvas" (with `width` children "Item0".."ItemN", and "Twin" twice, only the second
// one holding "Leaf") and "Canvas" again holding "Late".
std::unique_ptr<Scene> make_scene(int width) {
    auto scene = std::make_unique<Scene>();
    auto canvas = std::make_shared<SceneObject>("Canvas");
    for (int i = 0; i < width; ++i) canvas->add_child("Item" + std::to_string(i))->add_child("Title");
    canvas->add_child("Twin");
    canvas->add_child("Twin")->add_child("Leaf");
    scene->add_root(canvas);
    auto second = std::make_shared<SceneObject>("Canvas");
    second->add_child("Late");
    scene->add_root(second);
    return scene;
}

TEST(ScenePaths, FindsTheSameObjectsWithFewAndManyChildren) {
    struct Case {
        const char* path;
        const char* found_path;  // nullptr: not found
    };
    const Case cases[] = {
        {"Canvas", "Canvas"},
        {"Canvas/Item0", "Canvas/Item0"},
        {"Canvas/Item3/Title", "Canvas/Item3/Title"},
        {"Canvas/Twin", "Canvas/Twin"},
        {"Canvas/Twin/Leaf", "Canvas/Twin/Leaf"},  // the second Twin has it
        {"Canvas/Late", "Canvas/Late"},            // the second Canvas has it
        {"Canvas/Item3/Nothing", nullptr},
        {"Canvas/Nothing", nullptr},
        {"Nothing", nullptr},
        {"", nullptr},
        {"Canvas/", nullptr},
    };
    for (int width : {4, 100}) {
        auto scene = make_scene(width);
        for (const auto& c : cases) {
            auto found = scene->find(c.path);
            if (!c.found_path) {
                EXPECT_EQ(found, nullptr) << c.path << " with " << width << " children";
                continue;
            }
            ASSERT_NE(found, nullptr) << c.path << " with " << width << " children";
            EXPECT_EQ(found->path(), c.found_path);
            EXPECT_EQ(found, find_object(scene->roots, c.path)) << c.path << ": the scan and the index agree";
        }
        EXPECT_EQ(scene->find("Canvas/Twin/Leaf")->parent(), scene->roots[0]->children().back().get());
    }
}

TEST(ScenePaths, ARootTakenOutIsNoLongerFoundAndTheOthersStill) {
    auto scene = make_scene(100);
    auto first = scene->roots[0];
    EXPECT_EQ(scene->take_root(*first), first);
    EXPECT_EQ(scene->take_root(*first), nullptr);
    EXPECT_EQ(scene->find("Canvas/Item7"), nullptr);
    ASSERT_NE(scene->find("Canvas/Late"), nullptr);
    EXPECT_EQ(scene->find("Canvas"), scene->roots[0]);
}

TEST(ScenePaths, ChildrenAddedAfterTheIndexIsBuiltAreFound) {
    auto root = std::make_shared<SceneObject>("Root");
    for (int i = 0; i < 40; ++i) {
        root->add_child("Child" + std::to_string(i));
        for (int j = 0; j <= i; ++j) ASSERT_NE(root->find_child("Child" + std::to_string(j)), nullptr) << i << " " << j;
    }
}

}  // namespace
}  // namespace soma
