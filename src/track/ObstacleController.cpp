/*
 * Carries an obstacle from its first hit to the release of what it holds. DealDamage lowers the
 * hit points kept in ObstacleSettings and calls Break at 0 or below. Break then takes one of two
 * paths: an endgame obstacle goes through PlayFeedbacks, which releases what CreateMoney stored in
 * moneyList or hat at start, and a track obstacle frees a collectible already among its children.
 * Delayed steps hold a Ref and look the object up again when they run, because it may be gone by
 * then.
 */
#include "track/ObstacleController.h"

#include <algorithm>
#include <limits>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "core/Utilities.h"
#include "gang/GangMemberController.h"
#include "gang/GangSettings.h"
#include "gang/MemberSettings.h"
#include "gang/ObstacleSettings.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/feedback/PositionEffect.h"
#include "platform/ui/GridLayoutGroup.h"
#include "track/Collectible.h"
#include "track/Collectible_Hat.h"

using Corvane::Core::Utilities::Utilities;
using Corvane::RunnerGenerator::Collectible;
using Corvane::RunnerGenerator::Collectible_Hat;

namespace {

const glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// glm's quaternion constructor takes w first by default, so this is the identity rotation.
const glm::quat kWorldAligned{1.0f, 0.0f, 0.0f, 0.0f};

// For players that may be left unassigned: an empty reference is passed over without a log line,
// unlike DestroyFeedbacks, whose absence Break reports.
void PlayIfSet(const Platform::Ref<Platform::FeedbackPlayer>& player) {
    if (Platform::FeedbackPlayer* p = player.Get()) p->PlayFeedbacks();
}

// The fall of one released piece, played later from the shared task runner: the piece may have been
// collected (or its level unloaded) by then.
template <class T>
void PlayFallLater(float delay, Platform::Ref<T> piece) {
    Utilities::DelayedCall(delay, [piece] {
        if (T* alive = piece.Get())
            if (Platform::FeedbackPlayer* fall = alive->EndGameFallFeedbacks.Get()) fall->PlayFeedbacks();
    });
}

}  // namespace

::ObstacleSettings* ObstacleController::ObstacleSettings() {
    // A failed lookup leaves the reference empty, so the search is repeated on the next call until
    // the component is found.
    if (!obstacleSettings) obstacleSettings = GetComponent<::ObstacleSettings>();
    return obstacleSettings.Get();
}

Collectible_Hat* ObstacleController::CreatedHat() const {
    return hat.Get();
}

void ObstacleController::OnStart() {
    // The money has to exist before the obstacle breaks, since PlayFeedbacks only releases what is
    // already in moneyList or hat.
    if (IsEndMoney) CreateMoney();
}

void ObstacleController::OnTriggerStay(Platform::Collider& other) {
    ::GangSettings* gang = MemberSettings::GangOf(other);
    GangMemberController* members = gang ? gang->GetComponent<GangMemberController>() : nullptr;
    // The gang's last member goes, not necessarily the one in contact; the gang's removal gate
    // spaces the losses out.
    if (members) members->RemoveMember(1);
}

void ObstacleController::DealDamage(int32_t Damage) {
    ::ObstacleSettings* settings = ObstacleSettings();
    if (!settings) {
        Platform::Log::Warning("[ObstacleController] '" + Name() + "' has no ObstacleSettings; hit ignored");
        return;
    }
    // Saturated so that no damage value can wrap the hit points around.
    const int64_t remaining = static_cast<int64_t>(settings->m_ObstacleHealth) - Damage;
    // The result is not held at 0: 5 hit points and 8 damage leave -3. The new value is stored
    // before ChangeHealth is called, and the hit effect also plays for the breaking hit.
    settings->m_ObstacleHealth = static_cast<int32_t>(std::clamp<int64_t>(
        remaining, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    PlayIfSet(HitFeedbacks);
    settings->ChangeHealth();
    if (settings->m_ObstacleHealth > 0) return;
    Break();
}

void ObstacleController::Break() {
    // Only the graphics wait for DestroyDelay; the colliders below go off at once, so a broken
    // obstacle stops blocking and costing members while it is still visible. RunOutEnd also reads
    // those enabled flags to tell whether an obstacle still stands.
    Utilities::DelayedCall(DestroyDelay, [graphics = ObstacleGraphics] {
        if (Platform::Transform* t = graphics.Get()) t->GetGameObject()->SetActive(false);
    });
    if (Platform::Collider* solid = Collider.Get()) solid->enabled = false;
    if (Platform::Collider* trigger = ColliderTrigger.Get()) trigger->enabled = false;
    if (Platform::FeedbackPlayer* destroy = DestroyFeedbacks.Get())
        destroy->PlayFeedbacks();
    else
        Platform::Log::Warning("[ObstacleController] '" + Name() + "' has no DestroyFeedbacks to play");

    // This path leaves before FallingFeedbacks, because PlayFeedbacks plays them itself, and does
    // so for lockers only.
    if (IsEndMoney) {
        PlayFeedbacks();
        return;
    }
    PlayIfSet(FallingFeedbacks);
    ReleaseChildCollectible();
}

void ObstacleController::ReleaseChildCollectible() {
    if (Collectible* money = GetComponentInChildren<Collectible>()) {
        money->CanCollect = true;
        return;
    }
    if (Collectible_Hat* childHat = GetComponentInChildren<Collectible_Hat>()) childHat->CanCollect = true;
}

// Chooses between three layouts. A hat obstacle makes a single copy whatever MoneyCount says, a
// locker puts its copies under LockerHolder, and the rest build a column above the obstacle. A
// MoneyCount of 0 or less makes no bills.
void ObstacleController::CreateMoney() {
    Platform::GameObject* source = Money.Get();
    if (!source) {
        Platform::Log::Warning("[ObstacleController] '" + Name() +
                               "' has no Money template; it holds nothing");
        return;
    }
    Platform::World* world = Platform::World::Current();
    Platform::Transform* self = GetTransform();
    const glm::vec3 p = self->Position();

    if (IsHatObstacle) {
        Platform::GameObject* copy =
            world->Instantiate(*source, p + (kMoneyBaseHeight + kHatExtraHeight) * kUp, kWorldAligned, self);
        hat = copy ? copy->GetComponentInChildren<Collectible_Hat>(true) : nullptr;
        return;
    }

    Platform::Transform* holder = LockerHolder.Get();
    if (IsLocker && !holder) {
        Platform::Log::Warning("[ObstacleController] locker '" + Name() +
                               "' has no LockerHolder; its money stays on the locker itself");
        holder = self;
    }
    for (int32_t i = 0; i < MoneyCount; ++i) {
        const float step = static_cast<float>(i);
        // Column bills start at 3.316, 4.016 and 4.716 above the obstacle for steps 0, 1 and 2.
        // Locker bills all start at the obstacle's own position and get their separate heights
        // from the fall effect set up below.
        Platform::GameObject* copy =
            IsLocker ? world->Instantiate(*source, p, kWorldAligned, holder)
                     : world->Instantiate(*source, p + (kMoneyBaseHeight + kMoneyColumnSpacing * step) * kUp,
                                          kWorldAligned, self);
        Collectible* money = copy ? copy->GetComponentInChildren<Collectible>(true) : nullptr;
        // A copy without a Collectible stays in the scene but gets no entry in moneyList, so it
        // takes no turn in the cascade. Its step is still used up, which leaves its place in the
        // column or stack.
        if (!money) {
            Platform::Log::Warning("[ObstacleController] the Money template of '" + Name() +
                                   "' carries no Collectible");
            continue;
        }
        if (IsLocker) {
            Platform::FeedbackPlayer* fall = money->EndGameFallFeedbacks.Get();
            auto* move = fall ? dynamic_cast<Platform::PositionEffect*>(fall->GetEffect(0)) : nullptr;
            // Only the y of the fall's destination is replaced: -1.5 for the first bill, -1.3 for
            // the second, -1.1 for the third. The effect must be the first in the list, as it is
            // fetched by index 0.
            if (move)
                move->DestinationPosition.y = kLockerStackBottom + kLockerStackSpacing * step;
            else
                Platform::Log::Warning("[ObstacleController] locker money of '" + Name() +
                                       "' has no PositionEffect first in its EndGameFallFeedbacks");
        }
        moneyList.emplace_back(money);
        money->ShouldFly = true;
    }
}

void ObstacleController::PlayFeedbacks() {
    if (IsHatObstacle) {
        // A hat that removed itself at start (the player owns it already) releases nothing.
        if (Collectible_Hat* held = hat.Get()) {
            PlayFallLater(kFallStagger, hat);
            held->CanCollect = true;
        }
        return;
    }
    if (IsLocker) {
        // The grid goes off before any fall is scheduled, so the layout is no longer active when
        // the pieces start to move.
        if (auto* grid = GetComponentInChildren<Platform::GridLayoutGroup>()) grid->SetEnabled(false);
        PlayIfSet(FallingFeedbacks);
    }
    for (size_t i = 0; i < moneyList.size(); ++i) {
        Collectible* money = moneyList[i].Get();
        if (!money) continue;
        // The delay follows the index, so the bill at index 3 falls after 0.105 seconds, and an
        // entry that has gone leaves its gap in the rhythm instead of pulling later bills forward.
        // CanCollect does not wait for the fall.
        PlayFallLater(kFallStagger * static_cast<float>(i), moneyList[i]);
        money->CanCollect = true;
    }
}
