/*
 * Grows and shrinks the gang by creating and destroying member objects, while GangSettings on the
 * same object keeps the list of who is alive. A removal runs only while the ShouldDestroy gate is
 * open, takes members from the end of that list, ends the level when the list runs empty, and then
 * closes the gate for a short wait. Both directions also start a task that eases the live camera's
 * field of view.
 */
#include "gang/GangMemberController.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "core/Utilities.h"
#include "flow/GameManager.h"
#include "gang/FakeGroundController.h"
#include "gang/GangSettings.h"
#include "gang/MemberSettings.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/physics/Physics.h"

using Corvane::Core::Utilities::Utilities;
using Corvane::Managers::GameManager;

namespace {

// The live virtual camera of the main camera's brain, looked up anew each time.
Platform::VirtualCamera* ActiveVirtualCamera() {
    Platform::CameraBrain* brain = Platform::CameraBrain::Main();
    return brain ? brain->ActiveVirtualCamera() : nullptr;
}

}  // namespace

::GangSettings* GangMemberController::GangSettings() {
    if (auto* cached = gangSettings.Get()) return cached;
    ::GangSettings* found = GetComponent<::GangSettings>();
    gangSettings = found;
    return found;
}

void GangMemberController::OnEnable() {
    // This runs on each enabling, so switching the component off and on again adds another member.
    AddMember(1);
}

void GangMemberController::OnDisable() {
    // Disabling stops the gate task mid-way; a gate left closed would refuse every later removal.
    ShouldDestroy = true;
}

// Only creates the objects; the Members list is not touched here, since a member enters itself
// when it is enabled.
void GangMemberController::AddMember(int32_t MemberCount) {
    const Platform::GameObject* source = MemberTemplate.Get();
    if (!source) {
        if (MemberCount > 0)
            Platform::Log::Warning("GangMemberController '" + Name() +
                                   "': no MemberTemplate, no member added");
    } else {
        Platform::Transform* parent = Layout.Get();
        if (!parent) {
            Platform::Log::Warning("GangMemberController '" + Name() +
                                   "': no Layout, members are placed under the gang itself");
            parent = GetTransform();
        }
        for (int32_t i = 0; i < MemberCount; ++i)
            Platform::Instantiate(*source, parent);
    }
    // The pull is per call, not per member: adding 10 asks for the same change as adding 1, and so
    // does a call that created nothing.
    StartFovPull(+kFovStep);
}

void GangMemberController::RemoveMember(int32_t MemberCount) {
    // The gate is tested once per call, so a count of 3 may take three members at once; calls that
    // arrive while it is closed are dropped, not queued.
    if (!ShouldDestroy) return;
    for (int32_t pass = 0; pass < MemberCount; ++pass) {
        ::GangSettings* gang = GangSettings();
        // Once the gang is empty the remaining passes do nothing, so a count larger than the gang
        // does not end the level again.
        if (!gang || gang->Members.empty()) continue;
        // Held as a copy, not a reference into Members, because destroying the member can shrink
        // the list and the erase below still needs the value.
        Platform::Ref<MemberSettings> last = gang->Members.back();
        MemberSettings* member = last.Get();
        if (!member) {
            // A member always takes itself out when it goes; a stale entry is dropped, not counted.
            gang->Members.pop_back();
            continue;
        }
        Platform::GameObject* memberObject = member->GetGameObject();
        // The effect is placed before the destruction, while the member's position can still be
        // read; the quaternion, w first, means no rotation.
        if (const Platform::GameObject* effect = gang->DestroyParticle.Get())
            Platform::Instantiate(*effect, memberObject->GetTransform()->Position() + gang->DestroyOffset,
                                  glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        Platform::Destroy(memberObject);
        // The destroyed member's OnDisable took it out of Members; an object destroyed while already
        // inactive never ran it, so make sure.
        gang->Members.erase(std::remove(gang->Members.begin(), gang->Members.end(), last),
                            gang->Members.end());

        // The delayed call captures only this handle, not the gang or the controller, and looks it
        // up again when it fires, as the level may have been torn down by then.
        Platform::Ref<Platform::SpatialLayout> layout = gang->FlexibleLayout;
        Utilities::DelayedCall(kLayoutUpdateDelay, [layout] {
            if (Platform::SpatialLayout* group = layout.Get()) group->ForceUpdate();
        });

        if (gang->Members.empty()) {
            GameManager* game = GameManager::Instance();
            // Losing the last member completes the level once IsEndGame is set; before that it
            // fails the level.
            if (gang->IsEndGame) {
                if (game) game->CompleteLevel();
                CastRaycast();
            } else if (game) {
                game->FailLevel();
            }
        }
    }
    StartFovPull(-kFovStep);
    StartTask(DestroyWaitCo());
}

void GangMemberController::CastRaycast() {
    Platform::RaycastHit hit;
    if (!Platform::Physics::Raycast(GetTransform()->Position(), glm::vec3(0.0f, -1.0f, 0.0f), hit)) return;
    Platform::Transform* hitTransform = hit.transform.Get();
    if (!hitTransform) return;
    // The collider that was hit may sit on a child, so the controller is searched for upwards from
    // it.
    if (FakeGroundController* platform =
            hitTransform->GetGameObject()->GetComponentInParent<FakeGroundController>())
        platform->Select();
}

void GangMemberController::StartFovPull(float delta) {
    Platform::VirtualCamera* camera = ActiveVirtualCamera();
    if (!camera) return;
    // The target is fixed now, from where the lens stands: a lens at 62 on its way from 60 to 65
    // gets 67 from another added batch, not 70.
    StartTask(FOVChanger(camera->Lens.FieldOfView + delta));
}

Platform::TimedTask GangMemberController::FOVChanger(float TargetFov) {
    for (;;) {
        // Without a live virtual camera this step changes nothing; the pull goes on.
        if (Platform::VirtualCamera* camera = ActiveVirtualCamera()) {
            float& fov = camera->Lens.FieldOfView;
            // With a delta time of 0.02 the factor is 0.06, so a lens at 60 heading for 65 moves
            // by 0.3. The clamp keeps a delta above a third of a second from overshooting the
            // target.
            fov += (TargetFov - fov) * std::clamp(3.0f * Platform::Time::DeltaTime(), 0.0f, 1.0f);
        }
        co_await Platform::WaitForPhysicsStep{};
    }
}

Platform::TimedTask GangMemberController::DestroyWaitCo() {
    // The gate closes ahead of the first wait and opens only after both, so the task must not be
    // cut short without OnDisable opening it again.
    ShouldDestroy = false;
    co_await Platform::WaitForSeconds{delayValue};
    co_await Platform::WaitForPhysicsStep{};
    ShouldDestroy = true;
}
