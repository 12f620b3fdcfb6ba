#pragma once

namespace Corvane::Flow {
// Content types of the game flow (level loop, event bus).
void RegisterFlowTypes();
}  // namespace Corvane::Flow
