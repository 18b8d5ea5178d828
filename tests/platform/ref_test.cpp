/*
 * Checks that a Ref that was never bound, one whose object is alive and one whose object is gone
 * can be told apart, and that using a null one throws with its label.
 */
#include "platform/ref.hpp"

#include <gtest/gtest.h>

#include "platform/scene_object.hpp"

namespace soma {
namespace {

TEST(Ref, IsEmptyLiveOrDead) {
    Ref<SceneObject> empty;
    EXPECT_TRUE(empty.empty());
    EXPECT_FALSE(alive(empty));
    EXPECT_THROW(empty.get(), NullReference);

    auto object = std::make_shared<SceneObject>("Panel");
    Ref<SceneObject> ref(object);
    EXPECT_TRUE(alive(ref));
    EXPECT_EQ(&ref.get(), object.get());

    // The Ref shares no ownership, so dropping the only shared_ptr destroys the object.
    object.reset();
    EXPECT_TRUE(ref.dead());
    EXPECT_FALSE(alive(ref));
    EXPECT_EQ(ref.try_get(), nullptr);
    EXPECT_THROW(ref.get(), NullReference);
}

TEST(Ref, NullReferenceNamesTheField) {
    Ref<SceneObject> ref;
    ref.set_label("MainMenu_Pannel");
    try {
        ref->set_active(true);
        FAIL() << "expected NullReference";
    } catch (const NullReference& error) {
        EXPECT_NE(std::string(error.what()).find("MainMenu_Pannel"), std::string::npos);
    }
}

}  // namespace
}  // namespace soma
