/*
 * Runs a two-state patrol: walking to the current waypoint, then waiting there for a random time.
 * OnFrame advances whichever state is current, and each state's update switches to the other and
 * starts a matching random clip. The waypoint index moves on when the wait ends, not on arrival,
 * so during the wait it still names the waypoint just reached. OnLateFrame then overrides the
 * height that the walking step produced.
 */
#include "viewing/patrol_behavior_tower.hpp"

#include <stdexcept>
#include <string>

#include "platform/engine.hpp"
#include "platform/required_component.hpp"
#include "platform/script_registry.hpp"

namespace soma {

namespace {

// Measured in world units over all three axes, so a height difference between object and waypoint
// counts towards it.
constexpr float kArrivalDistance = 0.5f;
constexpr float kCrossFadeSeconds = 0.2f;

// Entry `index` of `list`; out of range is reported like any other failed access.
template <class T>
const T& entry(const std::vector<T>& list, int index, const char* list_name) {
    // An empty list has no valid index: even 0 is refused, since 0 >= 0, and the message names the
    // list at fault.
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        throw std::out_of_range("index " + std::to_string(index) + " is out of range of " + list_name + " (" +
                                std::to_string(list.size()) + " entries)");
    return list[static_cast<size_t>(index)];
}

}  // namespace

using State = PatrolBehaviorTower::PatrolBehaviorTowerState;

void PatrolBehaviorTower::OnSceneStart() {
    patrolBehaviorState = State::MovingToNextPatrolPoint;
    patrolPointIndex = 0;
    // A placeholder: the countdown runs only in the waiting state, and arrival draws a fresh time
    // before entering it.
    timeToWaitBeforeNextMove = -1.0f;
    PlayRandomWalkAnimation();
}

void PatrolBehaviorTower::OnFrame() {
    switch (patrolBehaviorState) {
        case State::WaitingForNextMove: UpdateWaitingForNextMove(); break;
        case State::MovingToNextPatrolPoint: UpdateMovingToNextPatrolPoint(); break;
    }
}

void PatrolBehaviorTower::OnLateFrame() {
    Transform& transform = object().transform;
    glm::vec3 position = transform.world_position();
    // Only y is replaced, so progress in x and z is kept while the height gained or lost by
    // walking along a sloping direction is dropped.
    transform.set_world_position({position.x, towerHeight, position.z});
}

glm::vec3 PatrolBehaviorTower::GetCurrentDestination() const {
    return entry(patrolPoints, patrolPointIndex, "patrolPoints")->transform.world_position();
}

void PatrolBehaviorTower::ChooseNextDestination() {
    // With three waypoints the index runs 0, 1, 2, 0; with one it stays at 0. An empty list also
    // gives 0 here, and the lookup in GetCurrentDestination then throws.
    patrolPointIndex = patrolPointIndex + 1;
    if (patrolPointIndex >= static_cast<int>(patrolPoints.size())) patrolPointIndex = 0;
}

void PatrolBehaviorTower::PlayRandomWalkAnimation() { PlayRandomAnimation(patrolWalkAnimationList, "patrolWalkAnimationList"); }

void PatrolBehaviorTower::PlayRandomIdleAnimation() { PlayRandomAnimation(patrolIdleAnimationList, "patrolIdleAnimationList"); }

void PatrolBehaviorTower::UpdateMovingToNextPatrolPoint() {
    Transform& transform = object().transform;
    // Facing the full direction, height included, at once; then one step along it.
    transform.look_in_direction(GetCurrentDestination() - transform.world_position());
    // The step follows the object's own forward axis, so the turn above has to come first. At
    // speed 2 and a frame of 0.05 s it covers 0.1 units.
    transform.translate_local(kWorldForward * (patrolWalkSpeed * engine().clock().delta_time()));
    // Tested after the step and before OnLateFrame resets the height, so the position compared is
    // the one the step just reached.
    if (glm::distance(GetCurrentDestination(), transform.world_position()) < kArrivalDistance) {
        timeToWaitBeforeNextMove = engine().random().range(delayAtPatrolPointMin, delayAtPatrolPointMax);
        patrolBehaviorState = State::WaitingForNextMove;
        PlayRandomIdleAnimation();
    }
}

void PatrolBehaviorTower::UpdateWaitingForNextMove() {
    // With 0.01 s left and a frame of 0.016 s this gives -0.006 and the wait ends; a result of
    // exactly 0 waits one more frame.
    timeToWaitBeforeNextMove = timeToWaitBeforeNextMove - engine().clock().delta_time();
    if (timeToWaitBeforeNextMove < 0.0f) {
        // The overshoot stays in the field; the next wait starts afresh.
        ChooseNextDestination();
        patrolBehaviorState = State::MovingToNextPatrolPoint;
        PlayRandomWalkAnimation();
    }
}

void PatrolBehaviorTower::PlayRandomAnimation(const std::vector<Ref<MotionClip>>& clips, const char* list_name) {
    // The size itself is no valid index, so the drawn number goes through entry, which throws for
    // an empty list rather than reading outside it.
    int index = engine().random().range(0, static_cast<int>(clips.size()));
    const std::string& name = entry(clips, index, list_name)->name;
    Animation& animation = required(object().animation, object(), "animation");
    // A clip the animation lacks is logged, not thrown. The callers have set the new state by now,
    // so the patrol carries on without the fade.
    if (!animation.cross_fade(name, kCrossFadeSeconds))
        log().error("the animation of '" + object().path() + "' has no clip named '" + name + "'");
}

void PatrolBehaviorTower::describe(ScriptRegistry& registry) {
    registry.add<PatrolBehaviorTower>("PatrolBehaviorTower")
        .field("patrolPoints", &PatrolBehaviorTower::patrolPoints)
        .field("patrolWalkSpeed", &PatrolBehaviorTower::patrolWalkSpeed)
        .field("patrolWalkAnimationList", &PatrolBehaviorTower::patrolWalkAnimationList)
        .field("patrolIdleAnimationList", &PatrolBehaviorTower::patrolIdleAnimationList)
        .field("delayAtPatrolPointMin", &PatrolBehaviorTower::delayAtPatrolPointMin)
        .field("delayAtPatrolPointMax", &PatrolBehaviorTower::delayAtPatrolPointMax)
        .field("towerHeight", &PatrolBehaviorTower::towerHeight);
}

}  // namespace soma
