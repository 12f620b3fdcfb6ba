#pragma once

namespace Platform {
// Registers the feedback player and the stock effects for content.
void RegisterFeedbackTypes();
}  // namespace Platform
