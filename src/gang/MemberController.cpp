/*
 * Runs one member's shooting through its feedback player, with the fire rate turned into the
 * interval between shots. Enabling computes that interval, subscribes to rate and skin changes,
 * places the muzzle and, during play, starts firing at once; the link to the finger or to
 * "PlayStart" follows after a short delay. Disabling undoes both parts. The counter m_Enabling
 * ties the delayed part to the enabling that asked for it, and a skin change reaches Initialize
 * through the OnSkinChanged event of MemberSettings.
 */
#include "gang/MemberController.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "core/Utilities.h"
#include "data/remote/RemoteVariables.h"
#include "economy/IncrementalManager.h"
#include "flow/EventListener.h"
#include "flow/EventManager.h"
#include "flow/GameManager.h"
#include "gang/CharacterStopAction.h"
#include "gang/GangMath.h"
#include "gang/GangSettings.h"
#include "gang/MemberSettings.h"
#include "platform/Log.h"
#include "platform/World.h"

using Corvane::IncrementalIdle::IncrementalManager;
using Corvane::IncrementalIdle::IncrementalValue;
using Corvane::Managers::EventListener;
using Corvane::Managers::EventManager;
using Corvane::Managers::EventParams;
using Corvane::Managers::GameManager;

namespace {

// Wait before firing follows the finger or the start of play; the member's first frames belong to
// its placement in the formation.
constexpr float kStartOfFiringDelay = 0.05f;

bool IsPlaying() {
    const GameManager* game = GameManager::Instance();
    return game && game->m_State == GameManager::State::Playing;
}

}  // namespace

::MemberSettings* MemberController::MemberSettings() {
    // Only a successful lookup is kept: while the reference is empty, or once its component is
    // gone, each call searches again. The two effect getters below work the same way.
    if (auto* cached = memberSettings.Get()) return cached;
    ::MemberSettings* found = GetComponent<::MemberSettings>();
    memberSettings = found;
    return found;
}

Platform::RotationEffect* MemberController::RotationEffect() {
    if (auto* cached = rotationEffect.Get()) return cached;
    Platform::FeedbackPlayer* player = FireFeedbacks.Get();
    Platform::RotationEffect* found =
        player ? player->FindEffect<Platform::RotationEffect>("Rotation") : nullptr;
    rotationEffect = found;
    return found;
}

Platform::EventsEffect* MemberController::EventsEffect() {
    if (auto* cached = eventsEffect.Get()) return cached;
    Platform::FeedbackPlayer* player = FireFeedbacks.Get();
    Platform::EventsEffect* found = player ? player->FindEffect<Platform::EventsEffect>("Events") : nullptr;
    eventsEffect = found;
    return found;
}

void MemberController::CalculateFireRate() {
    ::MemberSettings* member = MemberSettings();
    const ::GangSettings* gang = member ? member->GangSettings() : nullptr;
    const float fireRate = GangMath::UpgradeValue(::GangSettings::kFireRateId) +
                           static_cast<float>(gang ? gang->LocalMemberFireRate : 0);
    // With a multiplier of 0.01 a fire rate of 100 gives rate 2 and an interval of 0.5 s, and a
    // fire rate of -50 gives rate 0.5 and 2 s. At -100 the rate is 0 and the fallback below
    // applies.
    const float rate = FireRateMultiplier * fireRate + 1.0f;
    float interval = 1.0f / rate;
    // The negated comparison also rejects a NaN rate, which a plain "rate <= 0" would let through;
    // the finite check covers a rate so small that its reciprocal overflows.
    if (!(rate > 0.0f) || !std::isfinite(interval)) {
        // A fire rate so negative that the rate is not positive would give an endless or negative
        // interval, that is a member firing every frame; it fires as with a fire rate of 0 instead.
        Platform::Log::Warning("MemberController '" + Name() + "': fire rate " + std::to_string(fireRate) +
                               " gives no positive rate; firing once per second");
        interval = 1.0f;
    }
    m_FireInterval = interval;
    // Recoil and shot delay must get the same interval, so that one recoil lasts as long as the
    // gap between two shots.
    if (Platform::RotationEffect* recoil = RotationEffect()) recoil->AnimateRotationDuration = interval;
    if (Platform::EventsEffect* shots = EventsEffect()) shots->DelayBetweenRepeats = interval;
}

void MemberController::SetFireRate() {
    CalculateFireRate();
}

void MemberController::SetFireRate(const std::string& ID, const IncrementalValue&) {
    // The upgrade event reports every property by its ID, and only the fire rate affects the
    // interval.
    if (ID == ::GangSettings::kFireRateId) CalculateFireRate();
}

void MemberController::Initialize() {
    ::MemberSettings* member = MemberSettings();
    // MemberSettings may not have chosen a skin yet when this runs from OnEnable. That is no loss,
    // since its next choice raises OnSkinChanged and brings us back here.
    Platform::Transform* skin = member ? member->_CorrectSkin.Get() : nullptr;
    if (!skin) return;  // no skin active: nothing to aim at
    if (Platform::Transform* holder = BulletHolder.Get()) {
        Platform::Transform* gun =
            skin->ChildCount() > kMuzzleParentIndex ? skin->GetChild(kMuzzleParentIndex) : nullptr;
        Platform::Transform* muzzle = gun ? gun->Find(kMuzzleName) : nullptr;
        if (!muzzle) {
            Platform::Log::Warning(
                "MemberController '" + Name() + "': skin '" + skin->GetGameObject()->Name() +
                "' has no \"bullet_point\" below its fourth child; the muzzle stays where it is");
        } else {
            // Making the muzzle the parent for a moment and zeroing the local position puts the
            // holder exactly on it. Handing the holder back to the member then keeps it
            // independent of the skin, which can be switched off at the next change.
            holder->SetParent(muzzle, true);
            holder->SetLocalPosition(glm::vec3(0.0f));
            holder->SetParent(GetTransform(), true);
            glm::vec3 local = holder->LocalPosition();
            // Sideways and forward offsets come from the gun, but the height is fixed, so bullets
            // leave at the same level whichever skin is active.
            local.y = kMuzzleHeight;
            holder->SetLocalPosition(local);
        }
    }
    // Done even when no muzzle was found, because the recoil must turn the skin that is now shown
    // and not the previous one.
    if (Platform::RotationEffect* recoil = RotationEffect()) recoil->AnimateRotationTarget = skin;
}

void MemberController::StartFeedbacks() {
    if (Platform::FeedbackPlayer* player = FireFeedbacks.Get()) player->PlayFeedbacks();
}

void MemberController::StartFeedbacks(const Platform::Finger&) {
    StartFeedbacks();
}

void MemberController::StartFeedbacks(const EventParams&) {
    StartFeedbacks();
}

void MemberController::StopFeedbacks() {
    if (Platform::FeedbackPlayer* player = FireFeedbacks.Get()) player->StopFeedbacks();
}

void MemberController::StopFeedbacks(const Platform::Finger&) {
    StopFeedbacks();
}

void MemberController::CreateBullet() {
    ::MemberSettings* member = MemberSettings();
    const ::GangSettings* gang = member ? member->GangSettings() : nullptr;
    // Read for each shot, so a change of IsSpread takes effect with the next bullet and needs no
    // event.
    const Platform::TemplateRef<Platform::GameObject>& bullet =
        gang && gang->IsSpread ? BulletParticleSpread : BulletParticle;
    const Platform::GameObject* source = bullet.Get();
    // There is no fallback from one bullet kind to the other: if the chosen template is empty,
    // this shot creates nothing.
    if (!source) return;
    const Platform::Transform* muzzle = BulletHolder.Get();
    const glm::vec3 position = muzzle ? muzzle->Position() : GetTransform()->Position();
    // The quaternion is the identity (w comes first), so a bullet starts unrotated whichever way
    // the member or its gun is turned.
    Platform::Instantiate(*source, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void MemberController::OnEnable() {
    ++m_Enabling;
    if (Platform::TouchService* touch = Platform::TouchService::Current()) touch->ClearFingers();
    CalculateFireRate();

    ::MemberSettings* member = MemberSettings();
    if (::GangSettings* gang = member ? member->GangSettings() : nullptr) {
        m_Connections.Add(gang->OnFireRateIncreased.AddScopedListener([this] { SetFireRate(); }));
        m_Connections.Add(gang->OnFireRateDecreased.AddScopedListener([this] { SetFireRate(); }));
    }
    if (IncrementalManager* upgrades = IncrementalManager::Instance())
        m_Connections.Connect(
            upgrades->onPropertyUpgraded,
            [this](const std::string& id, const IncrementalValue& value) { SetFireRate(id, value); });
    Initialize();
    // ActivateCorrectSkin raises this after setting _CorrectSkin, so Initialize already sees the
    // new skin.
    if (member) m_Connections.Add(member->OnSkinChanged.AddScopedListener([this] { Initialize(); }));
    // A member that joins during play fires at once, without waiting for the next touch.
    if (IsPlaying()) StartFiringOnJoin();

    Platform::Ref<MemberController> self(this);
    // Take an enable, disable and enable within the delay: the counter goes 1, 2, 3. The first
    // delayed call carries 1, finds 3 and does nothing; only the call carrying 3 sets up firing,
    // so the listener is not added twice. The reference is held instead of a bare pointer because
    // the call may come after the member is gone.
    const uint64_t enabling = m_Enabling;
    Corvane::Core::Utilities::Utilities::DelayedCall(kStartOfFiringDelay, [self, enabling] {
        MemberController* controller = self.Get();
        if (controller && controller->IsActiveAndEnabled() && controller->m_Enabling == enabling)
            controller->SetUpStartOfFiring();
    });
}

void MemberController::StartFiringOnJoin() {
    Platform::FeedbackPlayer* player = FireFeedbacks.Get();
    if (!player) return;
    // A player that is already running can be started directly; otherwise the task gives it until
    // the end of the frame to be enabled.
    if (player->IsActiveAndEnabled())
        StartFeedbacks();
    else
        StartTask(PlayFireWhenReady());
}

Platform::TimedTask MemberController::PlayFireWhenReady() {
    co_await Platform::WaitForEndOfFrame{};
    Platform::FeedbackPlayer* player = FireFeedbacks.Get();
    // A player that is switched off in the member itself stays off, as it would for a finger.
    if (player && player->IsActiveAndEnabled()) StartFeedbacks();
}

void MemberController::SetUpStartOfFiring() {
    // Chooses one of two modes for this enabling: firing while a finger is down, or firing from
    // "PlayStart" on with no handler for the finger.
    if (GangControl::CharacterStopAction()) {
        if (Platform::TouchService* touch = Platform::TouchService::Current()) {
            m_FingerDown = Platform::ScopedConnection(
                touch->OnFingerDown,
                touch->OnFingerDown.Connect([this](const Platform::Finger& f) { StartFeedbacks(f); }));
            m_FingerUp = Platform::ScopedConnection(
                touch->OnFingerUp,
                touch->OnFingerUp.Connect([this](const Platform::Finger& f) { StopFeedbacks(f); }));
        }
    } else {
        EventManager::StartListening("PlayStart",
                                     EventListener::Bind<&MemberController::OnPlayStartFire>(this));
        // Remembered because CharacterStopAction may answer differently by the time of OnDisable,
        // and the listener must go in either case.
        m_ListensToPlayStart = true;
    }
}

void MemberController::OnDisable() {
    ++m_Enabling;  // a pending start-of-firing set-up of this enabling no longer applies
    m_Connections.Clear();

    // Must be read before the resets below, after which neither connection would report being
    // connected.
    const bool hadFingerHandlers = m_FingerDown.Connected() || m_FingerUp.Connected();
    m_FingerDown.Reset();
    m_FingerUp.Reset();
    if (hadFingerHandlers || GangControl::CharacterStopAction())
        if (Platform::TouchService* touch = Platform::TouchService::Current()) touch->ClearFingers();
    if (m_ListensToPlayStart) {
        EventManager::StopListening("PlayStart",
                                    EventListener::Bind<&MemberController::OnPlayStartFire>(this));
        m_ListensToPlayStart = false;
    }
}
