/*
 * Keeps a pickup's displayed skin in step with the gang's power and turns the first touch by a
 * member into one new member. OnEnable subscribes to the gang and the upgrade manager, and a short
 * delayed call repeats the gang lookup and picks the first skin. Later events all end in
 * ActivateCorrectSkin, which recomputes the power from scratch. OnDisable drops the subscriptions,
 * so that enabling again starts clean.
 */
#include "gang/CountIncreaseObjectController.h"

#include "core/Utilities.h"
#include "economy/IncrementalManager.h"
#include "gang/GangMath.h"
#include "gang/GangMemberController.h"
#include "gang/GangSettings.h"
#include "gang/MemberSettings.h"
#include "gang/SkinWalk.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

using Corvane::IncrementalIdle::IncrementalManager;
using Corvane::IncrementalIdle::IncrementalValue;

GangSettings* CountIncreaseObjectController::GangSettings() {
    // Only a found gang is kept; after a failed lookup the next call searches again, so a gang
    // that appears later is still picked up.
    if (!gangSettings) gangSettings = Platform::Ref<::GangSettings>(::GangSettings::FindActive());
    return gangSettings.Get();
}

// The new value is ignored because ActivateCorrectSkin reads the current total itself.
void CountIncreaseObjectController::CheckForIncremental(const std::string& ID, const IncrementalValue&) {
    if (ID == ::GangSettings::kPowerId) ActivateCorrectSkin();
}

void CountIncreaseObjectController::ActivateCorrectSkin() {
    // The two parts are added: an upgrade value of 3 and a LocalMemberPower of 2 choose the skin
    // for power 5.
    const ::GangSettings* gang = GangSettings();
    // Without a gang in the scene the pickup still shows the strength the upgrades alone give.
    const float power = GangMath::UpgradeValue(::GangSettings::kPowerId) +
                        static_cast<float>(gang ? gang->LocalMemberPower : 0);
    const std::optional<size_t> chosen =
        SkinWalk::ChooseSkin(power, SkinWalk::PowerThresholds(), Skins.size());
    // All skins are hidden first, so at most one shows afterwards, and none when no threshold is
    // reached.
    for (const auto& skin : Skins)
        if (Platform::Transform* t = skin.Get()) t->GetGameObject()->SetActive(false);
    if (chosen)
        if (Platform::Transform* t = Skins[*chosen].Get()) t->GetGameObject()->SetActive(true);
}

void CountIncreaseObjectController::OnEnable() {
    // The delayed call holds a reference instead of this, so that it can tell whether the pickup
    // still exists.
    const Platform::Ref<CountIncreaseObjectController> self(this);
    Corvane::Core::Utilities::Utilities::DelayedCall(kFirstSkinDelay, [self] {
        // The delayed call outlives its caller: a pickup destroyed meanwhile is simply skipped.
        CountIncreaseObjectController* pickup = self.Get();
        if (!pickup) return;
        // A pickup enabled before the gang in the same scene load found no gang then; it joins now.
        if (pickup->IsActiveAndEnabled()) pickup->ListenToGang();
        pickup->ActivateCorrectSkin();
    });
    ListenToGang();
    if (IncrementalManager* upgrades = IncrementalManager::Instance())
        m_Connections.Connect(
            upgrades->onPropertyUpgraded,
            [this](const std::string& id, const IncrementalValue& value) { CheckForIncremental(id, value); });
}

void CountIncreaseObjectController::ListenToGang() {
    // OnEnable and its delayed call both come here; without this test each power change would be
    // handled twice.
    if (m_HookedGang) return;
    ::GangSettings* gang = GangSettings();
    if (!gang) return;
    m_HookedGang = Platform::Ref<::GangSettings>(gang);
    m_Connections.Add(gang->OnPowerIncreased.AddScopedListener([this] { ActivateCorrectSkin(); }));
    m_Connections.Add(gang->OnPowerDecreased.AddScopedListener([this] { ActivateCorrectSkin(); }));
}

void CountIncreaseObjectController::OnDisable() {
    // A listener left on a gang that outlives this pickup would call into a destroyed object.
    m_Connections.Clear();
    // Forgetting the gang lets the next OnEnable subscribe again; otherwise the guard in
    // ListenToGang would return early.
    m_HookedGang = {};
}

void CountIncreaseObjectController::OnTriggerEnter(Platform::Collider& other) {
    Platform::GameObject* object = other.GetGameObject();
    if (isEntered || !object || !object->GetComponent<MemberSettings>()) return;
    // Set before the member is added, so further contacts in the same step are ignored. It is
    // never cleared, so a pickup that is enabled again adds nobody.
    isEntered = true;
    if (GangMemberController* members = object->GetComponentInParent<GangMemberController>())
        members->AddMember(1);
    else
        Platform::Log::Warning("CountIncreaseObjectController on '" + Name() + "': the member '" +
                               object->Name() + "' belongs to no GangMemberController; no member is added");
    // The pickup is used up even when no controller was found and only the warning was logged.
    GetGameObject()->SetActive(false);
}
