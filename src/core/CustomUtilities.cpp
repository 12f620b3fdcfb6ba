/*
 * Builds a PrettyValue from the number and returns it by value.
 */
#include "core/CustomUtilities.h"

namespace Corvane::Custom::Utilities {

Corvane::Core::Data::PrettyValue CustomUtilities::PrettyValue(int64_t number) {
    return Corvane::Core::Data::PrettyValue(number);
}

}  // namespace Corvane::Custom::Utilities
