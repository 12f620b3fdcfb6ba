/*
 * Chooses which skin a member shows from its power and passes the choice on to everything that
 * depends on it: start camera, bullet templates, idle movement and, through OnSkinChanged, the
 * muzzle. Enabling makes the choice twice, subscribes to the gang's power events and to upgrades,
 * and enters the member in the gang's Members list; disabling reverses the subscriptions and the
 * entry. An upgrade seen by a member is passed on as an event of its gang, which its enabled
 * members listen to.
 */
#include "gang/MemberSettings.h"

#include <algorithm>
#include <optional>

#include "core/Utilities.h"
#include "data/remote/RemoteVariables.h"
#include "economy/IncrementalManager.h"
#include "flow/GameManager.h"
#include "gang/GangMath.h"
#include "gang/GangSettings.h"
#include "gang/GunAmmoController.h"
#include "gang/MemberCameraFovController.h"
#include "gang/MemberController.h"
#include "gang/SkinWalk.h"
#include "platform/GameObject.h"
#include "platform/feedback/PositionEffect.h"

using Corvane::IncrementalIdle::IncrementalManager;
using Corvane::IncrementalIdle::IncrementalValue;
using Corvane::Managers::GameManager;

namespace {

// Wait before the second skin choice after enabling: by then the gang's numbers and the upgrade
// levels of a freshly loaded level are in place.
constexpr float kSecondSkinChoiceDelay = 0.01f;
constexpr float kJumpStartDelay = 0.05f;
constexpr float kJumpLength = 1.75f;

// Before play the evolve effect stays off, so the skin chosen while a level loads does not show it.
bool EvolveAllowed() {
    const GameManager* game = GameManager::Instance();
    if (!game) return false;
    switch (game->m_State) {
        case GameManager::State::Initializing:
        case GameManager::State::Awaiting:
        case GameManager::State::LevelSetingUp:
        case GameManager::State::WaitingTapToPlay:
            return false;
        // States not listed above allow the effect, so a new state that belongs before play has to
        // be added to the list.
        default:
            return true;
    }
}

void SetObjectActive(const Platform::Ref<Platform::FeedbackPlayer>& player, bool active) {
    if (Platform::FeedbackPlayer* p = player.Get()) p->GetGameObject()->SetActive(active);
}

}  // namespace

::GangSettings* MemberSettings::GangOf(const Platform::Collider& collider) {
    MemberSettings* member = collider.GetGameObject()->GetComponent<MemberSettings>();
    return member ? member->GangSettings() : nullptr;
}

::GangSettings* MemberSettings::GangSettings() {
    // The cached gang is kept as long as it exists, even if the member is moved below another
    // parent.
    if (auto* cached = gangSettings.Get()) return cached;
    ::GangSettings* found = GetComponentInParent<::GangSettings>(true);
    gangSettings = found;
    return found;
}

::MemberController* MemberSettings::MemberController() {
    if (auto* cached = memberController.Get()) return cached;
    ::MemberController* found = GetComponent<::MemberController>();
    memberController = found;
    return found;
}

void MemberSettings::ActivateCorrectSkin() {
    const ::GangSettings* gang = GangSettings();
    // The power is the shared upgrade value plus the gang's own local amount; a member without a
    // gang counts 0 for the latter.
    const float power = GangMath::UpgradeValue(::GangSettings::kPowerId) +
                        static_cast<float>(gang ? gang->LocalMemberPower : 0);
    const std::optional<size_t> index =
        SkinWalk::ChooseSkin(power, SkinWalk::PowerThresholds(), Skins.size());
    // No index, or an empty slot at that index, leaves no candidate: all skins are then switched
    // off and _CorrectSkin becomes null, which its users have to check.
    Platform::Transform* candidate = index ? Skins[*index].Get() : nullptr;

    for (const auto& skin : Skins)
        if (Platform::Transform* t = skin.Get()) t->GetGameObject()->SetActive(false);
    if (candidate) candidate->GetGameObject()->SetActive(true);
    // Must be set before OnSkinChanged is raised, because the listener in MemberController reads
    // it to place the muzzle.
    _CorrectSkin = candidate;

    if (candidate) {
        // While the member itself is still being enabled its skins are not yet running and cannot
        // start the easing; the second skin choice shortly after enabling does it then.
        if (auto* fov = candidate->GetGameObject()->GetComponent<MemberCameraFovController>())
            if (fov->IsActiveAndEnabled()) fov->ChangeFov();
        if (const auto* gun = candidate->GetGameObject()->GetComponentInChildren<GunAmmoController>(true)) {
            if (::MemberController* controller = MemberController()) {
                // A gun without a bullet of its own leaves the member's current template in place,
                // which may come from an earlier skin.
                if (gun->Bullet_Base.Get()) controller->BulletParticle = gun->Bullet_Base;
                if (gun->Bullet_Spread.Get()) controller->BulletParticleSpread = gun->Bullet_Spread;
            }
        }
        // The idle movement is expected as the first effect of the player; an effect of another
        // type there is left alone.
        if (Platform::FeedbackPlayer* idle = DIGIDIKFeedbacks.Get())
            if (auto* move = dynamic_cast<Platform::PositionEffect*>(idle->GetEffect(0)))
                move->AnimatePositionTarget = candidate->GetGameObject();
    }

    OnSkinChanged.Invoke();

    if (Platform::FeedbackPlayer* evolve = EvolveFeedbacks.Get()) evolve->SetEnabled(EvolveAllowed());
}

void MemberSettings::CheckForIncremental(const std::string& ID, const IncrementalValue&) {
    if (ID == ::GangSettings::kPowerId) {
        ActivateCorrectSkin();
        // This member listens to the event too, and every enabled member raises it for the same
        // upgrade. With three members in the gang each one chooses its skin four times, once
        // directly and three times by event, so ActivateCorrectSkin must stay repeatable and must
        // not raise this event itself.
        if (::GangSettings* gang = GangSettings()) gang->OnPowerIncreased.Invoke();
    } else if (ID == ::GangSettings::kFireRateId) {
        if (::GangSettings* gang = GangSettings()) gang->OnFireRateIncreased.Invoke();
    }
}

void MemberSettings::Jump() {
    StartTask(JumpCo());
}

// The idle effects are off for the whole jump, 0.05 + 1.75 = 1.8 seconds, so that they do not play
// together with the jump. The jumping object has to be active before its feedbacks are played.
Platform::TimedTask MemberSettings::JumpCo() {
    SetObjectActive(DIGIDIKFeedbacks, false);
    co_await Platform::WaitForSeconds{kJumpStartDelay};
    SetObjectActive(JumpingFeedbacks, true);
    if (Platform::FeedbackPlayer* jump = JumpingFeedbacks.Get()) jump->PlayFeedbacks();
    co_await Platform::WaitForSeconds{kJumpLength};
    SetObjectActive(DIGIDIKFeedbacks, true);
}

void MemberSettings::OnEnable() {
    ActivateCorrectSkin();
    SetObjectActive(DIGIDIKFeedbacks, true);
    // The call outlives this member; it only acts while the member is still there.
    Platform::Ref<MemberSettings> self(this);
    Corvane::Core::Utilities::Utilities::DelayedCall(kSecondSkinChoiceDelay, [self] {
        if (MemberSettings* member = self.Get()) member->ActivateCorrectSkin();
    });

    if (::GangSettings* gang = GangSettings()) {
        // Remembered apart from the cached gang so that Unsubscribe removes the member from the
        // very list it was added to.
        m_JoinedGang = gang;
        m_Connections.Add(gang->OnPowerIncreased.AddScopedListener([this] { ActivateCorrectSkin(); }));
        m_Connections.Add(gang->OnPowerDecreased.AddScopedListener([this] { ActivateCorrectSkin(); }));
    }
    if (IncrementalManager* upgrades = IncrementalManager::Instance())
        m_Connections.Connect(
            upgrades->onPropertyUpgraded,
            [this](const std::string& id, const IncrementalValue& value) { CheckForIncremental(id, value); });
    if (::GangSettings* gang = m_JoinedGang.Get())
        gang->Members.push_back(Platform::Ref<MemberSettings>(this));
}

void MemberSettings::OnDisable() {
    Unsubscribe();
}

void MemberSettings::Unsubscribe() {
    m_Connections.Clear();
    // The gang may have gone first, and then there is no list left to clean. The erase removes all
    // entries equal to this member, and finding none does no harm.
    if (::GangSettings* gang = m_JoinedGang.Get()) {
        const Platform::Ref<MemberSettings> self(this);
        gang->Members.erase(std::remove(gang->Members.begin(), gang->Members.end(), self),
                            gang->Members.end());
    }
    m_JoinedGang.Reset();
}

void MemberSettings::OnPhysicsStep() {
    ::GangSettings* gang = GangSettings();
    // A member without a gang has no follower either, so its skin is not held.
    Platform::SplineFollower* follower = gang ? gang->GetSplineFollower() : nullptr;
    // Hold the skin at its rest place while the gang stands; a gang without a follower is not held.
    if (follower && follower->Speed <= 0.0f)
        if (Platform::Transform* skin = _CorrectSkin.Get()) skin->SetLocalPosition(glm::vec3(0.0f));
}
