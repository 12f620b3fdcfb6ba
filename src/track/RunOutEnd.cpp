#include "track/RunOutEnd.h"

#include <cmath>

#include "flow/GameManager.h"
#include "gang/CharacterStopAction.h"
#include "gang/GangMemberController.h"
#include "gang/GangMovementController.h"
#include "gang/GangSettings.h"
#include "platform/Contacts.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "track/Collectible.h"
#include "track/ObstacleController.h"

using Corvane::Managers::GameManager;

namespace {

// How far ahead (world units) released money still keeps the run-out going.
constexpr float kMoneyReach = 8.0f;

// The track runs along the world's forward, -z (as the gang advances).
bool IsAhead(const Platform::Transform& object, const Platform::Transform& gang) {
    return object.Position().z < gang.Position().z;
}

bool Standing(const ObstacleController& obstacle) {
    // A broken obstacle has switched its trigger off; one without a trigger counts by its solid.
    if (const Platform::Collider* trigger = obstacle.ColliderTrigger.Get()) return trigger->enabled;
    if (const Platform::Collider* solid = obstacle.Collider.Get()) return solid->enabled;
    return false;
}

}  // namespace

void RunOutEnd::OnEnable() {
    m_ClearFor = 0.0f;
    m_StalledFor = 0.0f;
    m_Tracking = false;
    m_Ended = false;
}

bool RunOutEnd::ObstacleAhead() const {
    const Platform::Transform* self = GetTransform();
    const Platform::World& world = *Platform::World::Current();
    for (const ObstacleController* obstacle : world.FindObjectsOfType<ObstacleController>())
        if (obstacle->IsActiveAndEnabled() && Standing(*obstacle) &&
            IsAhead(*obstacle->GetTransform(), *self))
            return true;
    // Money released just ahead is still to be picked up.
    for (const auto* money : world.FindObjectsOfType<Corvane::RunnerGenerator::Collectible>()) {
        const Platform::GameObject* container = money->m_Container.Get();
        if (money->IsActiveAndEnabled() && money->CanCollect &&
            (!container || container->ActiveInHierarchy()) && IsAhead(*money->GetTransform(), *self) &&
            self->Position().z - money->GetTransform()->Position().z < kMoneyReach)
            return true;
    }
    return false;
}

void RunOutEnd::OnUpdate() {
    GangSettings* gang = GetComponent<GangSettings>();
    GameManager* game = GameManager::Instance();
    if (m_Ended || !gang || !game || !gang->IsEndGame || !gang->IsGameStarted ||
        game->m_State != GameManager::State::Playing || gang->Members.empty()) {
        m_Tracking = false;
        return;
    }
    const float dt = Platform::Time::DeltaTime();
    const float z = GetTransform()->Position().z;
    if (!m_Tracking) {
        m_Tracking = true;
        m_LastZ = z;
        return;
    }
    const float advanced = m_LastZ - z;
    m_LastZ = z;

    m_ClearFor = ObstacleAhead() ? 0.0f : m_ClearFor + dt;

    // Only a gang that should be moving can be stuck: in the hold mode a lifted finger stops it.
    const auto* movement = GetComponent<GangMovementController>();
    const bool shouldAdvance = !GangControl::CharacterStopAction() || (movement && movement->Holding());
    const float expected = gang->m_VerticalMoveSpeed * dt * StallSpeedFraction;
    if (shouldAdvance && dt > 0.0f && advanced < expected)
        m_StalledFor += dt;
    else
        m_StalledFor = 0.0f;

    if (m_ClearFor >= ClearSeconds || m_StalledFor >= StallSeconds) End();
}

void RunOutEnd::End() {
    m_Ended = true;
    if (GameManager* game = GameManager::Instance()) game->CompleteLevel();
    if (auto* members = GetComponent<GangMemberController>()) members->CastRaycast();
}
