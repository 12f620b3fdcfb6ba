#pragma once

namespace Corvane::Feedbacks {

// The game's own effects, for effect lists in content, and the pattern asset they read.
void RegisterFeedbacksTypes();

}  // namespace Corvane::Feedbacks
