#pragma once
// An obstacle's damage and breaking. Every bullet hit takes the gang's total power off the hit points;
// at 0 the obstacle breaks: its colliders switch off, its effects play, its graphics vanish after
// DestroyDelay and the money inside becomes collectable. Endgame obstacles (IsEndMoney) make their
// own money when they start and let it fall out in a staggered cascade when they break; a hat
// obstacle holds the hat instead, a locker stacks its bills inside itself.
//
// A member standing in the obstacle's trigger costs the gang one member at every physics step; the
// gang's removal gate lets at most one through per frame-and-physics-step.

#include <cstdint>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/Object.h"
#include "platform/ObjectBehaviour.h"
#include "platform/Transform.h"
#include "platform/feedback/FeedbackPlayer.h"

class ObstacleSettings;

namespace Corvane::RunnerGenerator {
class Collectible;
class Collectible_Hat;
}  // namespace Corvane::RunnerGenerator

class ObstacleController final : public Platform::ObjectBehaviour {
public:
    // Height above the obstacle at which endgame money starts (the hat one unit higher still), and
    // the spacing of a money column, of a locker's stack and between the falls of the cascade.
    static constexpr float kMoneyBaseHeight = 3.316f;
    static constexpr float kHatExtraHeight = 1.0f;
    static constexpr float kMoneyColumnSpacing = 0.7f;
    static constexpr float kLockerStackSpacing = 0.2f;
    static constexpr float kLockerStackBottom = -1.5f;
    static constexpr float kFallStagger = 0.035f;

    Platform::Ref<Platform::FeedbackPlayer> FallingFeedbacks;  // optional
    Platform::Ref<Platform::FeedbackPlayer> DestroyFeedbacks;  // required
    Platform::Ref<Platform::FeedbackPlayer> HitFeedbacks;      // optional
    Platform::Ref<Platform::Transform> ObstacleGraphics;
    Platform::Ref<Platform::Collider> Collider;
    Platform::Ref<Platform::Collider> ColliderTrigger;
    bool IsEndMoney = false;
    Platform::TemplateRef<Platform::GameObject> Money;
    int32_t MoneyCount = 1;
    bool IsHatObstacle = false;
    float DestroyDelay = 0.0f;
    bool IsLocker = false;
    Platform::Ref<Platform::Transform> LockerHolder;

    ObstacleController() = default;

    // The ObstacleSettings on this object (cached), or null.
    ::ObstacleSettings* ObstacleSettings();

    // One hit: takes Damage off the hit points and breaks the obstacle once they reach 0.
    void DealDamage(int32_t Damage);
    // Makes an endgame obstacle's money column, locker stack or hat.
    void CreateMoney();
    // Releases an endgame obstacle's money (staggered falls, all collectable at once) or its hat.
    void PlayFeedbacks();

    // The money made by CreateMoney, in creation order (entries read empty once collected and gone).
    const std::vector<Platform::Ref<Corvane::RunnerGenerator::Collectible>>& CreatedMoney() const {
        return moneyList;
    }
    Corvane::RunnerGenerator::Collectible_Hat* CreatedHat() const;

    template <class V>
    void Fields(V& v) {
        v("FallingFeedbacks", FallingFeedbacks);
        v("DestroyFeedbacks", DestroyFeedbacks);
        v("HitFeedbacks", HitFeedbacks);
        v("ObstacleGraphics", ObstacleGraphics);
        v("Collider", Collider);
        v("ColliderTrigger", ColliderTrigger);
        v("IsEndMoney", IsEndMoney);
        v("Money", Money);
        v("MoneyCount", MoneyCount);
        v("IsHatObstacle", IsHatObstacle);
        v("DestroyDelay", DestroyDelay);
        v("IsLocker", IsLocker);
        v("LockerHolder", LockerHolder);
    }

protected:
    void OnStart() override;
    void OnTriggerStay(Platform::Collider& other) override;

private:
    void Break();
    // Track obstacles: the first money collectible among the children, else the first hat, becomes
    // collectable.
    void ReleaseChildCollectible();

    Platform::Ref<::ObstacleSettings> obstacleSettings;
    std::vector<Platform::Ref<Corvane::RunnerGenerator::Collectible>> moneyList;
    Platform::Ref<Corvane::RunnerGenerator::Collectible_Hat> hat;
};
