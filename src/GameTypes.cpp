/*
 * Fills the type registry by calling the platform's registration first and then that of each game
 * subsystem. It has no guard of its own against a second call, so callers see to that, as the fuzz
 * setup does with a function-local static.
 */
#include "GameTypes.h"

#include "core/CoreTypes.h"
#include "data/DataTypes.h"
#include "economy/EconomyTypes.h"
#include "feedbacks/FeedbacksTypes.h"
#include "flow/FlowTypes.h"
#include "gang/GangTypes.h"
#include "platform/TypeRegistry.h"
#include "runner/GeneratorTypes.h"
#include "runner/RunnerTypes.h"
#include "track/TrackTypes.h"
#include "ui/UiTypes.h"

void RegisterGameTypes() {
    Platform::RegisterPlatformTypes();
    Corvane::Core::RegisterCoreTypes();
    Corvane::Data::RegisterDataTypes();
    Corvane::Flow::RegisterFlowTypes();
    Corvane::Economy::RegisterEconomyTypes();
    Corvane::Gang::RegisterGangTypes();
    Corvane::Track::RegisterTrackTypes();
    Corvane::Feedbacks::RegisterFeedbacksTypes();
    Corvane::UI::RegisterUiTypes();
    Corvane::RunnerGenerator::RegisterRunnerTypes();
    Corvane::RunnerGenerator::RegisterGeneratorTypes();
}
