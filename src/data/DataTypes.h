#pragma once

namespace Corvane::Data {
// Content types of the data subsystem (player data, remote and local variables).
void RegisterDataTypes();
}  // namespace Corvane::Data
