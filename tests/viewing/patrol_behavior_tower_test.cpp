// PatrolBehaviorTower: walking, waiting, looping, the held height and the random animations.
#include "viewing/patrol_behavior_tower.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "helpers/test_engine.hpp"

namespace soma {
namespace {

using testing::TestEngine;
using State = PatrolBehaviorTower::PatrolBehaviorTowerState;

// The name is used twice: as the name of the scene object and as the path by which patrolPoints
// refers to it.
struct Waypoint {
    const char* name;
    glm::vec3 at;
};

// A walker at the origin with two walk and two idle clips, and the waypoints given.
std::string patrol_scene(const std::vector<Waypoint>& points, const std::string& extra_fields = "") {
    // One pass over the points builds two pieces of JSON: the waypoint objects, each ending in a
    // comma because the walker always follows them, and the list of their names, with commas only
    // between entries. For points A and B the list is "A", "B". An empty point list still gives
    // valid JSON.
    std::string objects, paths;
    for (const auto& p : points) {
        objects += R"({"name": ")" + std::string(p.name) + R"(", "position": [)" + std::to_string(p.at.x) + ", " +
                   std::to_string(p.at.y) + ", " + std::to_string(p.at.z) + "]},\n";
        paths += std::string(paths.empty() ? "" : ", ") + "\"" + p.name + "\"";
    }
    // extra_fields goes directly after the last field, so a non-empty value must begin with its
    // own comma, as in , "towerHeight": 2.
    return R"({"objects": [)" + objects + R"(
        {"name": "Walker", "animation": {"clips": ["Walk", "Stroll", "Idle", "Look"]},
         "scripts": [{"class": "PatrolBehaviorTower", "fields": {
            "patrolPoints": [)" + paths + R"(],
            "patrolWalkAnimationList": ["Walk", "Stroll"],
            "patrolIdleAnimationList": ["Idle", "Look"])" + extra_fields + "}}]}]}";
}

// Loading already runs the start hook and one frame. A Patrol therefore begins with a walk clip
// chosen and the first step of 2/60 units taken, which the tests must add to their own frame
// counts and positions.
struct Patrol {
    TestEngine t;
    std::shared_ptr<PatrolBehaviorTower> walker;
    explicit Patrol(const std::string& scene) {
        t.load(0, scene);
        walker = t.script<PatrolBehaviorTower>("Walker", "PatrolBehaviorTower");
    }
    Transform& transform() { return t.object("Walker")->transform; }
    const Animation& animation() { return *t.object("Walker")->animation; }
    // Frames until the state changes (at most `limit`); returns how many ran.
    int frames_until_state_changes(int limit = 100000) {
        // The state is compared after each single frame, so the count includes the frame in which
        // it changed. If the limit runs out the result is -1, which callers must not mistake for a
        // frame count.
        State before = walker->state();
        for (int n = 1; n <= limit; ++n) {
            t.frames(1);
            if (walker->state() != before) return n;
        }
        return -1;
    }
};

bool is_walk(const std::string& clip) { return clip == "Walk" || clip == "Stroll"; }
bool is_idle(const std::string& clip) { return clip == "Idle" || clip == "Look"; }

TEST(PatrolBehaviorTower, DefaultsAndPublicFields) {
    PatrolBehaviorTower script;
    EXPECT_FLOAT_EQ(script.patrolWalkSpeed, 2.0f);
    EXPECT_FLOAT_EQ(script.delayAtPatrolPointMin, 2.0f);
    EXPECT_FLOAT_EQ(script.delayAtPatrolPointMax, 5.0f);
    EXPECT_FLOAT_EQ(script.towerHeight, 0.0f);
    EXPECT_EQ(script.state(), State::MovingToNextPatrolPoint);
    EXPECT_EQ(script.point_index(), 0);
    EXPECT_FLOAT_EQ(script.time_to_wait(), 0.0f);
    // The numeric values are pinned as well as the names, so reordering the enumerators fails
    // here.
    EXPECT_EQ(static_cast<std::int32_t>(State::MovingToNextPatrolPoint), 0);
    EXPECT_EQ(static_cast<std::int32_t>(State::WaitingForNextMove), 1);
    TestEngine t;
    std::vector<std::string> names;
    // The comparison covers the exact spelling and the order of the registered fields; adding,
    // renaming or moving one means changing this list.
    for (const auto& field : t.registry().find("PatrolBehaviorTower")->fields) names.push_back(field.name);
    EXPECT_EQ(names, (std::vector<std::string>{"patrolPoints", "patrolWalkSpeed", "patrolWalkAnimationList",
                                               "patrolIdleAnimationList", "delayAtPatrolPointMin",
                                               "delayAtPatrolPointMax", "towerHeight"}));
}

TEST(PatrolBehaviorTower, StartsWalkingWithAWalkAnimation) {
    Patrol p(patrol_scene({{"A", {10, 0, 0}}}));
    EXPECT_EQ(p.walker->state(), State::MovingToNextPatrolPoint);
    EXPECT_TRUE(is_walk(p.animation().playing())) << p.animation().playing();
    EXPECT_FLOAT_EQ(p.animation().fade_seconds(), 0.2f);
    // The start chooses one clip, and the first step must not start another fade.
    EXPECT_EQ(p.animation().fade_count(), 1);
}

// 2 units a second: within 0.5 of a point 10 away after 9.5 units, about 4.75 s.
TEST(PatrolBehaviorTower, ReachesAPointTenAwayInAboutFourPointSevenFiveSeconds) {
    Patrol p(patrol_scene({{"A", {10, 0, 0}}}));
    int walked = 1 + p.frames_until_state_changes();  // the load frame took the first step
    // The expected time is 9.5 units / 2 units a second = 4.75 s. Arrival can only be noticed at
    // the end of a whole frame, hence the margin of one and a half frames.
    EXPECT_NEAR(walked * TestEngine::kFrame, 4.75, 1.5 * TestEngine::kFrame);
    EXPECT_EQ(p.walker->state(), State::WaitingForNextMove);
    // The walker stops where it first comes within 0.5 of the point and does not snap onto it. It
    // can be at most about one step, 2/60, beyond x = 9.5.
    EXPECT_NEAR(p.transform().world_position().x, 9.5f, 2.0f / 60);
    EXPECT_NEAR(p.transform().forward().x, 1.0f, 1e-5f);
    EXPECT_GE(p.walker->time_to_wait(), 2.0f);
    EXPECT_LE(p.walker->time_to_wait(), 5.0f);
    EXPECT_TRUE(is_idle(p.animation().playing())) << p.animation().playing();

    // The wait is counted down from the next frame and ends when it falls below 0.
    float wait = p.walker->time_to_wait();
    glm::vec3 stood = p.transform().world_position();
    int waited = p.frames_until_state_changes();
    EXPECT_NEAR(waited * TestEngine::kFrame, wait, 1.5 * TestEngine::kFrame);
    EXPECT_LT(p.walker->time_to_wait(), 0.0f) << "the overshoot stays in the field";
    EXPECT_EQ(p.transform().world_position(), stood) << "the frame the wait ends takes no step";
    EXPECT_TRUE(is_walk(p.animation().playing()));
}

TEST(PatrolBehaviorTower, WaitsBetweenMinimumAndMaximum) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        Patrol p(patrol_scene({{"A", {1, 0, 0}}}));
        // The seed is set after loading but before the arrival, which is when the delay is drawn.
        // Each seed thus gives its own draw to check against the limits.
        p.t.engine().random().seed(seed);
        p.frames_until_state_changes();
        ASSERT_EQ(p.walker->state(), State::WaitingForNextMove);
        EXPECT_GE(p.walker->time_to_wait(), 2.0f);
        EXPECT_LE(p.walker->time_to_wait(), 5.0f);
    }
    // Equal limits leave one possible result, so the delay can be compared exactly.
    Patrol fixed(patrol_scene({{"A", {1, 0, 0}}}, R"(, "delayAtPatrolPointMin": 3, "delayAtPatrolPointMax": 3)"));
    fixed.frames_until_state_changes();
    EXPECT_FLOAT_EQ(fixed.walker->time_to_wait(), 3.0f);
}

// After the last waypoint the first comes again: a loop, not there and back.
TEST(PatrolBehaviorTower, LoopsAfterTheLastWaypoint) {
    Patrol p(patrol_scene({{"A", {3, 0, 0}}, {"B", {3, 0, 3}}, {"C", {0, 0, 3}}},
                          R"(, "delayAtPatrolPointMin": 0.1, "delayAtPatrolPointMax": 0.1)"));
    std::vector<int> arrivals;
    for (int i = 0; i < 5; ++i) {
        p.frames_until_state_changes();  // arrive
        ASSERT_EQ(p.walker->state(), State::WaitingForNextMove);
        // During the wait the index still names the point just reached. Five arrivals on three
        // points must therefore read 0, 1, 2, 0, 1; walking there and back would give 0, 1, 2, 1,
        // 0.
        arrivals.push_back(p.walker->point_index());
        p.frames_until_state_changes();  // wait
    }
    EXPECT_EQ(arrivals, (std::vector<int>{0, 1, 2, 0, 1}));
}

// One waypoint: the index wraps to 0, one step is taken, and a new wait starts at once.
TEST(PatrolBehaviorTower, OneWaypointWaitsAgainAfterOneStep) {
    Patrol p(patrol_scene({{"A", {2, 0, 0}}}, R"(, "delayAtPatrolPointMin": 0.5, "delayAtPatrolPointMax": 0.5)"));
    p.frames_until_state_changes();
    // The count is taken while the walker waits. Leaving adds one fade for the walk clip, and the
    // arrival one frame later adds another for the idle clip.
    int fades = p.animation().fade_count();
    p.frames_until_state_changes();
    EXPECT_EQ(p.walker->state(), State::MovingToNextPatrolPoint);
    EXPECT_EQ(p.walker->point_index(), 0);
    EXPECT_EQ(p.animation().fade_count(), fades + 1);
    EXPECT_TRUE(is_walk(p.animation().playing()));
    // The walker already stands within 0.5 of its only point. It still moves by 2/60 before it
    // waits again, so the step comes before the arrival test in a frame.
    glm::vec3 before = p.transform().world_position();
    p.t.frames(1);
    EXPECT_EQ(p.walker->state(), State::WaitingForNextMove);
    EXPECT_NEAR(glm::distance(p.transform().world_position(), before), 2.0f / 60, 1e-5f) << "one step";
    EXPECT_FLOAT_EQ(p.walker->time_to_wait(), 0.5f);
    EXPECT_EQ(p.animation().fade_count(), fades + 2);
    EXPECT_TRUE(is_idle(p.animation().playing()));
}

// A waypoint off towerHeight tilts the facing; the late frame puts the walker back on its height.
TEST(PatrolBehaviorTower, HeightIsHeldAndAFarHeightIsNeverReached) {
    // The arrival distance includes height. With a difference of 0.3 the walker can still come
    // within 0.5, at about 0.4 units horizontally, since 0.3² + 0.4² = 0.5². With a difference of
    // 2 or 3 no horizontal position is close enough, so it walks forever.
    struct Case {
        float point_height;
        float tower_height;
        bool arrives;
    };
    const Case cases[] = {{0.3f, 0.0f, true}, {-0.3f, 0.0f, true}, {3.0f, 0.0f, false}, {-2.0f, 0.0f, false},
                          {2.0f, 2.0f, true}, {0.0f, 2.0f, false}};
    for (const auto& c : cases) {
        Patrol p(patrol_scene({{"A", {4, c.point_height, 0}}}, R"(, "towerHeight": )" + std::to_string(c.tower_height)));
        // The limit is 20 seconds of frames, while a level walk of 4 units takes about two.
        // Reaching the limit gives -1, which stands for never arriving.
        int frames = p.frames_until_state_changes(60 * 20);
        EXPECT_EQ(frames > 0, c.arrives) << "point at " << c.point_height << ", tower " << c.tower_height;
        EXPECT_FLOAT_EQ(p.transform().world_position().y, c.tower_height);
        if (!c.arrives) {
            // Stepping to and fro about the point straight below or above the waypoint.
            EXPECT_NEAR(p.transform().world_position().x, 4.0f, 2.0f / 60);
            // Forward points at the waypoint itself, height included. At most about one step away
            // horizontally and at least 2 units away vertically, its y component is close to 1 or
            // -1, with the sign telling whether the point is above or below.
            float tilt = p.transform().forward().y;
            EXPECT_EQ(tilt > 0, c.point_height > c.tower_height);
            EXPECT_GT(std::fabs(tilt), 0.9f) << "facing almost straight up or down";
        }
    }
}

// A step longer than the arrival circle can pass the point; the walker turns back next frame.
TEST(PatrolBehaviorTower, LongFrameStepsPastThePointThenBack) {
    Patrol p(patrol_scene({{"A", {1.5f, 0, 0}}}));
    // The load frame stepped 1/30; now 0.7 s frames step 1.4 units.
    p.t.engine().step(0.7);
    EXPECT_NEAR(p.transform().world_position().x, 1.0f / 30 + 1.4f, 1e-4f);
    EXPECT_EQ(p.walker->state(), State::WaitingForNextMove) << "1.43 is within 0.5 of 1.5";
    Patrol q(patrol_scene({{"A", {1.5f, 0, 0}}}));
    // Arrival is tested where the step ends, not along the way, so passing straight over the point
    // does not count.
    q.t.engine().step(1.5);  // 3 units: from 0.03 to 3.03, 1.53 past the point
    EXPECT_EQ(q.walker->state(), State::MovingToNextPatrolPoint);
    // An ordinary short frame is enough to see the turn: the direction is taken anew from the
    // current position, now beyond the point.
    q.t.engine().step(1.0 / 60);
    EXPECT_NEAR(q.transform().forward().x, -1.0f, 1e-5f) << "faces back";
}

TEST(PatrolBehaviorTower, RandomAnimationsCoverTheListsAndMayRepeat) {
    // The point lies within the arrival circle from the start and the delay is zero, so the walker
    // switches between one step and one frame of waiting. In 200 frames this gives about 100 draws
    // from each list, enough to see every clip.
    Patrol p(patrol_scene({{"A", {0.2f, 0, 0}}}, R"(, "delayAtPatrolPointMin": 0, "delayAtPatrolPointMax": 0)"));
    std::set<std::string> seen;
    int fades = p.animation().fade_count();
    for (int i = 0; i < 200; ++i) {
        p.t.frames(1);
        // A random draw may pick the clip that is already playing, so the name alone cannot show a
        // new choice. The rising fade count does.
        if (p.animation().fade_count() != fades) seen.insert(p.animation().playing());
        fades = p.animation().fade_count();
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Idle", "Look", "Stroll", "Walk"}));
}

// Every missing piece is one error line in the hook that needs it, each frame it is needed.
TEST(PatrolBehaviorTower, MissingPiecesAreOneErrorLine) {
    // The hook is the required beginning of the log line and tells where the error arose; found is
    // text that must occur somewhere in it and names the missing piece.
    struct Case {
        const char* name;
        std::string scene;
        const char* hook;
        const char* found;
    };
    // Each scene lacks one thing that its single loaded frame needs. The first has a walk clip, so
    // the start hook passes and only the frame hook fails. Where a real waypoint exists it is 5
    // units away, so that frame does not arrive and the unset idle list is not needed.
    const Case cases[] = {
        {"no waypoints", R"({"objects": [{"name": "Walker", "animation": {"clips": ["Walk"]}, "scripts": [{"class":
            "PatrolBehaviorTower", "fields": {"patrolWalkAnimationList": ["Walk"]}}]}]})",
         "Exception in PatrolBehaviorTower.OnFrame", "out of range of patrolPoints"},
        {"no walk clips", R"({"objects": [{"name": "A", "position": [5, 0, 0]}, {"name": "Walker", "animation": {}, "scripts": [{"class":
            "PatrolBehaviorTower", "fields": {"patrolPoints": ["A"]}}]}]})",
         "Exception in PatrolBehaviorTower.OnSceneStart", "out of range of patrolWalkAnimationList"},
        {"empty waypoint", R"({"objects": [{"name": "Walker", "animation": {"clips": ["Walk"]}, "scripts": [{"class":
            "PatrolBehaviorTower", "fields": {"patrolPoints": [null], "patrolWalkAnimationList": ["Walk"]}}]}]})",
         "NullReferenceException in PatrolBehaviorTower.OnFrame", "patrolPoints[0]"},
        {"no animation component", R"({"objects": [{"name": "A", "position": [5, 0, 0]}, {"name": "Walker", "scripts": [{"class":
            "PatrolBehaviorTower", "fields": {"patrolPoints": ["A"], "patrolWalkAnimationList": ["Walk"]}}]}]})",
         "NullReferenceException in PatrolBehaviorTower.OnSceneStart", "has no animation component"},
    };
    for (const auto& c : cases) {
        TestEngine t;
        t.load(0, c.scene);
        auto lines = t.log().lines();
        // This must stop the test on failure, because the next lines read the first entry. Exactly
        // one line also means that the other hook ran without an error.
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_TRUE(lines[0].text.starts_with(c.hook)) << lines[0].text;
        EXPECT_NE(lines[0].text.find(c.found), std::string::npos) << lines[0].text;
    }
}

// Unlike an empty list, a name the component does not know is reported by the animation and does
// not end the hook. The walker moves on without a walk clip.
TEST(PatrolBehaviorTower, UnknownClipNameIsAnErrorLineAndTheWalkGoesOn) {
    TestEngine t;
    t.load(0, R"({"objects": [{"name": "A", "position": [5, 0, 0]}, {"name": "Walker", "animation": {"clips": ["Idle"]},
        "scripts": [{"class": "PatrolBehaviorTower", "fields": {"patrolPoints": ["A"], "patrolWalkAnimationList": ["Run"],
        "patrolIdleAnimationList": ["Idle"]}}]}]})");
    // The count is for the full text at error level, so both the object's name and the clip's name
    // must appear in the message.
    EXPECT_EQ(t.log().count(LogLevel::Error, "the animation of 'Walker' has no clip named 'Run'"), 1);
    EXPECT_GT(t.object("Walker")->transform.world_position().x, 0.0f) << "the first step was taken";
}

}  // namespace
}  // namespace soma
