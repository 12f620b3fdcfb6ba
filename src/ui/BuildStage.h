#pragma once
// The build's production stage as the interface sees it: prototype builds show the plain reward
// panel, soft-launch and launch builds the chance meter.

#include "data/LocalVariables.h"

namespace Corvane::UI {

// A build without its local variables asset counts as a prototype, the asset's own default.
inline bool IsPrototypeBuild() {
    const Data::LocalVariables* local = Data::LocalVariables::Instance();
    return !local || local->m_ProductionType == Data::ProductionType::Prototype;
}

}  // namespace Corvane::UI
