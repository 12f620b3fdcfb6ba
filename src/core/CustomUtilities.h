#pragma once
// Helpers the game adds on top of the framework.

#include <cstdint>

#include "core/PrettyValue.h"

namespace Corvane::Custom::Utilities {

class CustomUtilities {
public:
    // The short form of a coin amount or price, as a value object (m_PrettyValue gives its text).
    static Corvane::Core::Data::PrettyValue PrettyValue(int64_t number);
};

}  // namespace Corvane::Custom::Utilities
