#pragma once

namespace Corvane::Economy {

// Makes the upgrade and ads managers nameable in content files.
void RegisterEconomyTypes();

}  // namespace Corvane::Economy
