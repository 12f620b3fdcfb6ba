/*
 * Binds the track's component classes to the names they are registered under in the global type
 * registry, and publishes selected methods by name through HookMethods. The names are plain
 * strings, so renaming a C++ class leaves them as they are, while changing a string breaks
 * whatever looks the type up by it.
 */
#include "track/TrackTypes.h"

#include "platform/TypeRegistry.h"
#include "platform/events/EventHook.h"
#include "track/BulletCollisionController.h"
#include "track/Collectible.h"
#include "track/Collectible_Hat.h"
#include "track/EndgameController.h"
#include "track/EndgameObstacleGenerator.h"
#include "track/Gate.h"
#include "track/GuyGate.h"
#include "track/HighScoreController.h"
#include "track/MoneyThrowingController.h"
#include "track/NumericGate.h"
#include "track/Obstacle.h"
#include "track/ObstacleController.h"
#include "track/RunOutEnd.h"
#include "track/SpreadGate.h"

namespace Corvane::Track {

void RegisterTrackTypes() {
    [[maybe_unused]] Platform::TypeRegistry& types = Platform::TypeRegistry::Global();
    // One line per type, kept in alphabetical order of the registered name.
    types.AddComponent<BulletCollisionController>("BulletCollisionController");
    types.AddComponent<RunnerGenerator::Collectible>("Collectible");
    // Makes FlyController reachable by name. The first string repeats the name registered just
    // above, so the two should change together.
    Platform::HookMethods::Add<RunnerGenerator::Collectible>("Collectible", "FlyController",
                                                             &RunnerGenerator::Collectible::FlyController);
    types.AddComponent<RunnerGenerator::Collectible_Hat>("Collectible_Hat");
    types.AddComponent<EndgameController>("EndgameController");
    types.AddComponent<EndgameObstacleGenerator>("EndgameObstacleGenerator");
    types.AddComponent<RunnerGenerator::Gate>("Gate");
    types.AddComponent<GuyGate>("GuyGate");
    types.AddComponent<HighScoreController>("HighScoreController");
    types.AddComponent<MoneyThrowingController>("MoneyThrowingController");
    // CreateMoney is looked up by this string, so a renamed method can keep its published name.
    Platform::HookMethods::Add<MoneyThrowingController>("MoneyThrowingController", "CreateMoney",
                                                        &MoneyThrowingController::CreateMoney);
    // Fields is a member template and cannot be virtual, so a derived gate is registered in its
    // own right; going through Gate's Fields would miss m_Operation and m_Value.
    types.AddComponent<RunnerGenerator::NumericGate>("NumericGate");
    // Gives hooks a way to refresh the gate's labels by name, separate from the OnValidate path.
    Platform::HookMethods::Add<RunnerGenerator::NumericGate>(
        "NumericGate", "UpdateGateElements", &RunnerGenerator::NumericGate::UpdateGateElements);
    types.AddComponent<RunnerGenerator::Obstacle>("Obstacle");
    types.AddComponent<ObstacleController>("ObstacleController");
    types.AddComponent<RunOutEnd>("RunOutEnd");
    types.AddComponent<SpreadGate>("SpreadGate");
}

}  // namespace Corvane::Track
