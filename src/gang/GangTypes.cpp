/*
 * Registers the gang's component types with the global type registry under fixed names, and
 * publishes the methods that content can call on them. Two of those methods are added right here
 * beside their type, and the others come from the call at the end. A new component needs its
 * include and a line in this function, plus a hook entry if content is to call it.
 */
#include "gang/GangTypes.h"

#include "gang/CollectableRiderController.h"
#include "gang/CountIncreaseObjectController.h"
#include "gang/FakeGroundController.h"
#include "gang/GangHookMethods.h"
#include "gang/GangMemberController.h"
#include "gang/GangMovementController.h"
#include "gang/GangSettings.h"
#include "gang/GangValuePopup.h"
#include "gang/GunAmmoController.h"
#include "gang/HideOnFinish.h"
#include "gang/JumperObjectController.h"
#include "gang/MemberCameraFovController.h"
#include "gang/MemberController.h"
#include "gang/MemberSettings.h"
#include "gang/ObstacleSettings.h"
#include "gang/PlatformFakeMovementController.h"
#include "gang/PowerIndicatorManager.h"
#include "gang/RidingAnimationController.h"
#include "gang/Rotate.h"
#include "gang/StartCamController.h"
#include "platform/TypeRegistry.h"
#include "platform/events/EventHook.h"

namespace Corvane::Gang {
void RegisterGangTypes() {
    [[maybe_unused]] Platform::TypeRegistry& types = Platform::TypeRegistry::Global();
    // One line per type, kept in alphabetical order of the registered name.
    types.AddComponent<CollectableRiderController>("CollectableRiderController");
    // The string is the registered name and is separate from the class name, though the two are
    // spelled alike throughout this function; renaming a class must not carry the string along
    // while content still uses it.
    types.AddComponent<CountIncreaseObjectController>("CountIncreaseObjectController");
    types.AddComponent<FakeGroundController>("FakeGroundController");
    // The first argument repeats the registered type name, so the two strings have to stay equal.
    // Select is also called directly from C++, by GangMemberController::CastRaycast.
    Platform::HookMethods::Add<FakeGroundController>("FakeGroundController", "Select",
                                                     &FakeGroundController::Select);
    Platform::HookMethods::Add<FakeGroundController>("FakeGroundController", "SetColor",
                                                     &FakeGroundController::SetColor);
    // This adds the type alone; its hook methods AddMember, RemoveMember and CastRaycast are
    // published by RegisterGangHookMethods.
    types.AddComponent<GangMemberController>("GangMemberController");
    types.AddComponent<GangMovementController>("GangMovementController");
    types.AddComponent<GangSettings>("GangSettings");
    types.AddComponent<GangValuePopup>("GangValuePopup");
    types.AddComponent<GunAmmoController>("GunAmmoController");
    types.AddComponent<HideOnFinish>("HideOnFinish");
    types.AddComponent<JumperObjectController>("JumperObjectController");
    types.AddComponent<MemberCameraFovController>("MemberCameraFovController");
    // MemberController and MemberSettings likewise get their hook methods from the call at the
    // end.
    types.AddComponent<MemberController>("MemberController");
    types.AddComponent<MemberSettings>("MemberSettings");
    types.AddComponent<ObstacleSettings>("ObstacleSettings");
    types.AddComponent<PlatformFakeMovementController>("PlatformFakeMovementController");
    types.AddComponent<PowerIndicatorManager>("PowerIndicatorManager");
    types.AddComponent<RidingAnimationController>("RidingAnimationController");
    types.AddComponent<Rotate>("Rotate");
    types.AddComponent<StartCamController>("StartCamController");
    // The type names used in there, MemberController, MemberSettings and GangMemberController,
    // have all been registered by this point.
    RegisterGangHookMethods();
}

}  // namespace Corvane::Gang
