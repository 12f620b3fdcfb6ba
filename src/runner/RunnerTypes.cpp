/*
 * Fills the global type registry with the runner components, pairing each C++ class with a name
 * string. The class is the template argument and the name a separate literal, so renaming or
 * moving a class leaves its registered name as it was, while editing the literal changes the name
 * the registry knows it by.
 */
#include "runner/RunnerTypes.h"

#include "platform/TypeRegistry.h"
#include "runner/BaseMovementSystem.h"
#include "runner/BonusRunController.h"
#include "runner/ColorGate.h"
#include "runner/Effectors.h"
#include "runner/FlyModifier.h"
#include "runner/FlySystem.h"
#include "runner/HorizontalMovementSystem.h"
#include "runner/JumpModifier.h"
#include "runner/JumpSystem.h"
#include "runner/ObjectPooler.h"
#include "runner/Raycaster.h"
#include "runner/Runner.h"
#include "runner/RunnerBarrier.h"
#include "runner/RunnerCamera.h"
#include "runner/RunnerPose.h"
#include "runner/SpeedModifier.h"

namespace Corvane::RunnerGenerator {

void RegisterRunnerTypes() {
    Platform::TypeRegistry& types = Platform::TypeRegistry::Global();
    // One line per type, kept in alphabetical order of the registered name.
    types.AddComponent<BaseEffector>("BaseEffector");
    types.AddComponent<BaseMovementSystem>("BaseMovementSystem");
    // The leading :: names a class declared at global scope, as with RunnerCamera and RunnerPose
    // below; the unqualified classes are looked up from this namespace.
    types.AddComponent<::BonusRunController>("BonusRunController");
    types.AddComponent<ColorGate>("ColorGate");
    types.AddComponent<FlyEffector>("FlyEffector");
    types.AddComponent<FlyModifier>("FlyModifier");
    types.AddComponent<FlySystem>("FlySystem");
    types.AddComponent<HorizontalMovementSystem>("HorizontalMovementSystem");
    types.AddComponent<JumpEffector>("JumpEffector");
    types.AddComponent<JumpModifier>("JumpModifier");
    types.AddComponent<JumpSystem>("JumpSystem");
    // The registered name leaves out the Plugins namespaces, so a class of the same name from
    // elsewhere would need a different literal.
    types.AddComponent<Plugins::Pool::ObjectPooler>("ObjectPooler");
    types.AddComponent<Plugins::Raycaster::Raycaster>("Raycaster");
    types.AddComponent<Runner>("Runner");
    types.AddComponent<RunnerBarrier>("RunnerBarrier");
    types.AddComponent<::RunnerCamera>("RunnerCamera");
    types.AddComponent<::RunnerPose>("RunnerPose");
    types.AddComponent<SpeedEffector>("SpeedEffector");
    types.AddComponent<SpeedModifier>("SpeedModifier");
}

}  // namespace Corvane::RunnerGenerator
