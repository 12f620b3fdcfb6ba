#pragma once

#include <cstdint>

namespace Corvane::Data::Local {

// Which balance a currency display shows.
enum class PlayerDataType : int32_t {
    PersistentData = 0,  // the saved coin balance
    TempData = 1,        // the coins of the level being played
    Specific = 2,        // a value the display's owner sets; not updated by itself
};

}  // namespace Corvane::Data::Local
