// The practice card on the shipped scenes: in every system, find it is asked of every labelled
// part (the card turns its model to bring a hidden one into sight); on home (no model) never.
#include "learn/practice_card.hpp"

#include <gtest/gtest.h>

#include "app/register_all.hpp"
#include "helpers/shipped_catalogue.hpp"
#include "platform/engine.hpp"
#include "platform/script_registry.hpp"

namespace soma::learn {
namespace {

const std::filesystem::path kRoot = SOMA_SOURCE_DIR;

TEST(PracticeCardTest, EverySystemAsksFindItOfEveryLabelledPartAndHomeNever) {
    ScriptRegistry registry;
    register_all_scripts(registry);
    Engine engine(registry, EngineConfig{.scenes_dir = kRoot / "scenes", .assets_dir = kRoot / "assets", .content_dir = kRoot / "content"});
    const auto& catalogue = soma::testing::shipped_catalogue();
    int all_findable = 0, all_labelled = 0;
    for (int scene = 0; scene <= 10; ++scene) {
        engine.load_scene(scene);
        engine.step(1.0 / 60);
        std::shared_ptr<PracticeCard> card;
        for (const auto& script : engine.scripts())
            if (auto found = std::dynamic_pointer_cast<PracticeCard>(script)) card = found;
        ASSERT_TRUE(card) << scene;
        card->open_with_seed(1);
        int findable = 0, labelled = 0;
        for (const auto& item : catalogue.items) {
            if (item.part.empty() || (scene > 0 && item.system != card->System)) continue;
            ++labelled;
            findable += card->round()->findable(item.key) ? 1 : 0;
        }
        if (scene == 0) {
            EXPECT_EQ(findable, 0) << "home has no model to tap";
            continue;
        }
        EXPECT_EQ(findable, labelled) << card->System << ": every labelled part can be brought into sight";
        all_findable += findable;
        all_labelled += labelled;
    }
    EXPECT_EQ(all_labelled, 122);
    EXPECT_EQ(all_findable, 122);
}

}  // namespace
}  // namespace soma::learn
