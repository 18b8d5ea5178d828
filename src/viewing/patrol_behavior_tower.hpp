// PatrolBehaviorTower: walks its object from waypoint to waypoint in a loop, waits a random
// time at each with a random idle animation, and holds it at a fixed height.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/assets.hpp"
#include "platform/ref.hpp"
#include "platform/scene_object.hpp"
#include "platform/scene_script.hpp"

namespace soma {

class ScriptRegistry;

class PatrolBehaviorTower : public SceneScript {
public:
    enum class PatrolBehaviorTowerState : std::int32_t {
        MovingToNextPatrolPoint = 0,  // walking towards the current waypoint
        WaitingForNextMove = 1,       // standing at the reached waypoint
    };

    std::vector<Ref<SceneObject>> patrolPoints;  // waypoints in patrol order
    float patrolWalkSpeed = 2.0f;                // world units per second
    std::vector<Ref<MotionClip>> patrolWalkAnimationList;
    std::vector<Ref<MotionClip>> patrolIdleAnimationList;
    float delayAtPatrolPointMin = 2.0f;  // seconds
    float delayAtPatrolPointMax = 5.0f;  // seconds
    float towerHeight = 0.0f;            // world height the object is held at

    // Moving to waypoint 0, no wait, and a random walk animation.
    void OnSceneStart() override;
    // One frame of the current state: a step towards the waypoint, or the wait counted down.
    void OnFrame() override;
    // Puts the object back to towerHeight, keeping its x and z.
    void OnLateFrame() override;

    // The private state (not scene fields), read by tests.
    PatrolBehaviorTowerState state() const { return patrolBehaviorState; }
    int point_index() const { return patrolPointIndex; }
    float time_to_wait() const { return timeToWaitBeforeNextMove; }

    static void describe(ScriptRegistry& registry);

private:
    PatrolBehaviorTowerState patrolBehaviorState = PatrolBehaviorTowerState::MovingToNextPatrolPoint;
    int patrolPointIndex = 0;
    float timeToWaitBeforeNextMove = 0.0f;

    glm::vec3 GetCurrentDestination() const;
    void ChooseNextDestination();
    void PlayRandomWalkAnimation();
    void PlayRandomIdleAnimation();
    void UpdateMovingToNextPatrolPoint();
    void UpdateWaitingForNextMove();
    // Cross-fades the own animation to a random clip of `clips` over 0.2 s, fading out all others.
    void PlayRandomAnimation(const std::vector<Ref<MotionClip>>& clips, const char* list_name);
};

}  // namespace soma
