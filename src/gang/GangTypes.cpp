#include "gang/GangTypes.h"

#include "gang/BulletCollisionController.h"
#include "gang/GangHookMethods.h"
#include "gang/GangMemberController.h"
#include "gang/GangSettings.h"
#include "gang/GunAmmoController.h"
#include "gang/MemberController.h"
#include "gang/MemberSettings.h"
#include "gang/ObstacleController.h"
#include "gang/ObstacleSettings.h"
#include "gang/PowerIndicatorManager.h"
#include "platform/TypeRegistry.h"

namespace Corvane::Gang {
void RegisterGangTypes() {
    [[maybe_unused]] Platform::TypeRegistry& types = Platform::TypeRegistry::Global();
    // One line per type, kept in alphabetical order of the registered name.
    types.AddComponent<BulletCollisionController>("BulletCollisionController");
    types.AddComponent<GangMemberController>("GangMemberController");
    types.AddComponent<GangSettings>("GangSettings");
    types.AddComponent<GunAmmoController>("GunAmmoController");
    types.AddComponent<MemberController>("MemberController");
    types.AddComponent<MemberSettings>("MemberSettings");
    types.AddComponent<ObstacleController>("ObstacleController");
    types.AddComponent<ObstacleSettings>("ObstacleSettings");
    types.AddComponent<PowerIndicatorManager>("PowerIndicatorManager");
    RegisterGangHookMethods();
}

}  // namespace Corvane::Gang
