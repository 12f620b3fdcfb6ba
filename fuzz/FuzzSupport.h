#pragma once
// What the fuzz targets share: quiet logs, the game's types registered once, and a world on the shipped
// content so that names in the input resolve as they would in the game.

#include <cstddef>
#include <cstdint>
#include <string>

#include "GameTypes.h"
#include "platform/Log.h"

namespace Fuzz {

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Once per process: a fuzzer runs millions of inputs, and stderr would drown in warnings.
inline void Setup() {
    static const bool done = [] {
        Platform::Log::SetEchoToStderr(false);
        RegisterGameTypes();
        return true;
    }();
    (void)done;
}

}  // namespace Fuzz
