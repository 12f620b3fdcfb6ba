#pragma once
// One gang member's look and presence: picks the skin that the gang's power has reached, registers
// the member with its gang while enabled, and plays the member's jump.
//
// A skin is a child of the member holding one complete look: model, gun (a GunAmmoController with
// the gun's bullets and hat), start-camera setting, and the muzzle "bullet_point" below its fourth
// child. Exactly one skin is active at a time.

#include <string>
#include <vector>

#include "data/remote/IncrementalProperty.h"
#include "platform/Object.h"
#include "platform/ObjectBehaviour.h"
#include "platform/Signal.h"
#include "platform/TimedTask.h"
#include "platform/Transform.h"
#include "platform/events/EventHook.h"
#include "platform/feedback/FeedbackPlayer.h"

class GangSettings;
class MemberController;

class MemberSettings final : public Platform::ObjectBehaviour {
public:
    // Skins from weakest to strongest; skin i belongs to power threshold i.
    std::vector<Platform::Ref<Platform::Transform>> Skins;
    Platform::Ref<Platform::FeedbackPlayer> DIGIDIKFeedbacks;  // idle motion; first effect moves the skin
    Platform::Ref<Platform::FeedbackPlayer> JumpingFeedbacks;
    Platform::Ref<Platform::FeedbackPlayer> EvolveFeedbacks;
    Platform::Ref<Platform::Transform> _CorrectSkin;  // the active skin, or none
    Platform::EventHook<> OnSkinChanged;

    MemberSettings() = default;

    // The gang on the nearest ancestor that has one (cached on first successful lookup), or null.
    ::GangSettings* GangSettings();
    // The gang of the member whose collider this is; null for anything that is not a gang member.
    static ::GangSettings* GangOf(const Platform::Collider& collider);
    // The MemberController on this object (cached), or null.
    ::MemberController* MemberController();

    // Shows the skin of the highest power threshold reached, capped at the last skin.
    void ActivateCorrectSkin();
    // Upgrade-manager listener: "Power" re-picks the skin and raises the gang's power hook,
    // "Fire Rate" raises the gang's fire-rate hook; other ids do nothing.
    void CheckForIncremental(const std::string& ID,
                             const Corvane::IncrementalIdle::IncrementalValue& incrementalValue);
    void Jump();
    // Hides the idle motion for the jump and brings it back 1.8 s later.
    Platform::TimedTask JumpCo();

    template <class V>
    void Fields(V& v) {
        v("Skins", Skins);
        v("DIGIDIKFeedbacks", DIGIDIKFeedbacks);
        v("JumpingFeedbacks", JumpingFeedbacks);
        v("EvolveFeedbacks", EvolveFeedbacks);
        v("_CorrectSkin", _CorrectSkin);
        v("OnSkinChanged", OnSkinChanged);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnPhysicsStep() override;

private:
    void Unsubscribe();

    Platform::Ref<::GangSettings> gangSettings;
    Platform::Ref<::MemberController> memberController;
    // The gang this enabling joined, so disabling leaves exactly that one (also when it went first).
    Platform::Ref<::GangSettings> m_JoinedGang;
    // The gang's power hooks and the upgrade manager's announcements, ended on disable.
    Platform::ConnectionList m_Connections;
};
