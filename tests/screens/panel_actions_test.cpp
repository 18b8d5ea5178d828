// ShowOnly, HideAllPanels, HideSelf and the two small panel scripts.
#include "screens/panel_actions.hpp"

#include <gtest/gtest.h>

#include "helpers/test_engine.hpp"
#include "platform/scene_script.hpp"

namespace soma {
namespace {

// The group stores pointers into refs, so refs must neither grow nor move once the group is
// filled. The tests reach the same panels three ways: objects to read state, refs to pick or empty
// a slot, and group to pass to the action.
struct Panels {
    std::vector<std::shared_ptr<SceneObject>> objects;
    std::vector<Ref<SceneObject>> refs;
    PanelGroup group;
    explicit Panels(int count, bool start_on) {
        for (int i = 0; i < count; ++i) {
            objects.push_back(std::make_shared<SceneObject>("P" + std::to_string(i)));
            // load_active sets the starting state without counting as a write; the tests rely on
            // this when they expect active_writes() to be 1 or 0 afterwards.
            objects.back()->load_active(start_on);
            refs.emplace_back(objects.back());
        }
        // This needs its own loop: emplace_back may reallocate refs, which would leave pointers
        // taken earlier dangling.
        for (auto& ref : refs) group.push_back(&ref);
    }
};

TEST(PanelActions, ShowOnlySetsEveryPanelOnceInGroupOrder) {
    // With both starting states, some panels already have the state they should end in. They must
    // still be written once, so skipping unchanged panels would fail here.
    for (bool start_on : {false, true}) {
        Panels p(5, start_on);
        ShowOnly(p.group, {&p.refs[2]});
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(p.objects[i]->active_self(), i == 2);
            EXPECT_EQ(p.objects[i]->active_writes(), 1);
            if (i > 0) {
                EXPECT_LT(p.objects[i - 1]->last_write_stamp(), p.objects[i]->last_write_stamp());
            }
        }
    }
}

TEST(PanelActions, ShowOnlyWithTwoChosenPanels) {
    Panels p(3, false);
    ShowOnly(p.group, {&p.refs[0], &p.refs[2]});
    EXPECT_TRUE(p.objects[0]->active_self());
    EXPECT_FALSE(p.objects[1]->active_self());
    EXPECT_TRUE(p.objects[2]->active_self());
}

TEST(PanelActions, AnEmptyPanelStopsTheWalkWithEarlierPanelsSet) {
    Panels p(4, true);
    // The assignment replaces the slot's content in place, so the group's third pointer stays
    // valid and now leads to an empty reference.
    p.refs[2] = Ref<SceneObject>();
    p.refs[2].set_label("Third");
    EXPECT_THROW(HideAllPanels(p.group), NullReference);
    EXPECT_FALSE(p.objects[0]->active_self());
    EXPECT_FALSE(p.objects[1]->active_self());
    EXPECT_TRUE(p.objects[3]->active_self());
    // The write count shows that the walk never reached the fourth panel, rather than writing it
    // and leaving it on.
    EXPECT_EQ(p.objects[3]->active_writes(), 0);
}

TEST(PanelActions, HideSelfHidesTheScreenAndItsPanelsShowAsTheyWereWhenShownAgain) {
    testing::TestEngine t;
    t.load(0, R"({"objects": [{"name": "Screen", "children": [{"name": "A"}, {"name": "B", "active": false}],
                              "scripts": [{"class": "HideDetail", "fields": {"Detail": "Screen/A"}}]}]})");
    HideSelf(*t.script("Screen", "HideDetail"));
    EXPECT_FALSE(t.object("Screen/A")->active_in_hierarchy());
    // Only the parent's own flag changed. A keeps its flag, which is why showing Screen again
    // brings A back but leaves B, off by its own flag, hidden.
    EXPECT_TRUE(t.object("Screen/A")->active_self());
    t.object("Screen")->set_active(true);
    EXPECT_TRUE(t.object("Screen/A")->active_in_hierarchy());
    EXPECT_FALSE(t.object("Screen/B")->active_in_hierarchy());
}

TEST(PanelActions, DestryPannelAndHideDetailHideTheirPanelWhichCanBeShownAgain) {
    testing::TestEngine t;
    t.load(0, R"({"objects": [{"name": "Tip"}, {"name": "Detail"},
      {"name": "S", "scripts": [{"class": "DestroyPannel", "fields": {"Pannel": "Tip"}},
                                {"class": "HideDetail", "fields": {"Detail": "Detail"}}]}]})");
    t.call("S", "DestroyPannel", "DestryPannel");
    // The second call finds the panel already hidden; the zero error count at the end covers this
    // repeat too.
    t.call("S", "DestroyPannel", "DestryPannel");
    t.call("S", "HideDetail", "Hide_Detail");
    EXPECT_FALSE(t.object("Tip")->active_self());
    EXPECT_FALSE(t.object("Detail")->active_self());
    t.object("Tip")->set_active(true);
    EXPECT_TRUE(t.object("Tip")->active_in_hierarchy());
    EXPECT_EQ(t.log().error_count(), 0);
}

}  // namespace
}  // namespace soma
