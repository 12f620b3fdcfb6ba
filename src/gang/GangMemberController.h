#pragma once
// The size of the gang: creates members from the member template under the layout, removes them one
// at a time (at most one per frame-and-physics-step) with a small effect, ends the level when the
// last one is gone, and pulls the live camera's field of view wider or narrower as the gang changes.
// One per level scene, on the gang's root beside GangSettings.

#include <cstdint>

#include "core/SingletonComponent.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/Object.h"
#include "platform/TimedTask.h"
#include "platform/Transform.h"

class GangSettings;

class GangMemberController final : public Corvane::Core::Utilities::SingletonComponent<GangMemberController> {
public:
    // Field-of-view change per added member batch (+) and per accepted removal (-).
    static constexpr float kFovStep = 5.0f;
    // Delay before the layout group re-arranges after a removal.
    static constexpr float kLayoutUpdateDelay = 0.05f;

    Platform::TemplateRef<Platform::GameObject> MemberTemplate;
    Platform::Ref<Platform::Transform> Layout;  // parent of every member
    float delayValue = 0.00001f;                // first wait of the removal gate, seconds
    bool ShouldDestroy = true;                  // removals are accepted only while true

    GangMemberController() = default;

    // The GangSettings on this object (cached), or null.
    ::GangSettings* GangSettings();

    void AddMember(int32_t MemberCount);
    void RemoveMember(int32_t MemberCount);
    // Selects the multiplier platform straight below the gang, if there is one.
    void CastRaycast();

    // Eases the live virtual camera's field of view towards TargetFov after every physics step until
    // this component is disabled.
    Platform::TimedTask FOVChanger(float TargetFov);
    // The removal gate: closed for one frame and one physics step.
    Platform::TimedTask DestroyWaitCo();

    template <class V>
    void Fields(V& v) {
        v("MemberTemplate", MemberTemplate);
        v("Layout", Layout);
        v("delayValue", delayValue);
        v("ShouldDestroy", ShouldDestroy);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Starts a pull towards the live virtual camera's current field of view plus delta; none without
    // a live virtual camera.
    void StartFovPull(float delta);

    Platform::Ref<::GangSettings> gangSettings;
};
