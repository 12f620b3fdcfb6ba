#pragma once
// Remote values are outside input. These bring the values the game cannot run with back to safe ones,
// each with a warning, so a bad remote configuration degrades the tuning instead of breaking the run.

#include "data/remote/IncrementalData.h"
#include "data/remote/LevelOrderData.h"
#include "data/remote/Parameters.h"

namespace Corvane::Data::Remote {

// m_StartLoopLevel below 1 becomes 1; a save period that is not a positive number becomes the
// new-record period; time and speed values that are not finite numbers get their new-record values.
void CheckParameters(Parameters& taken);

// An empty upgrade list keeps the local list. An upgrade without steps takes the local steps of the
// same id when there are some, else one free step of value 0. A current index outside its table is
// clamped to it.
void CheckIncremental(IncrementalData& taken, const IncrementalData& local);

// An empty level order keeps the local order.
void CheckLevelOrder(LevelOrderData& taken, const LevelOrderData& local);

}  // namespace Corvane::Data::Remote
