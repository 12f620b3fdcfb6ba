#pragma once
// gangrun --soak-check: after every level, once its scene is gone and the next is not yet loaded, the live
// object count and the heap in use are compared with their values after the first level. A level that
// leaves objects or memory behind shows as growth; the run then ends with an error status.

#include <cstddef>
#include <cstdint>

#include "platform/World.h"

namespace Gangrun {

class SoakProbe {
public:
    // Once a frame, with the number of levels ended so far.
    void Sample(Platform::World& world, int64_t levelsEnded);
    bool Failed() const { return m_Failed; }

    // Heap growth allowed over the baseline: allocators keep freed blocks, and logs and caches settle.
    static constexpr size_t kHeapSlackBytes = 4u << 20;

private:
    int64_t m_Measured = 0;  // levels ended at the last measure
    bool m_HaveBaseline = false;
    size_t m_Objects = 0;
    size_t m_Heap = 0;
    bool m_Failed = false;
};

// Bytes of heap in use (the sanitizer's count under AddressSanitizer).
size_t HeapInUse();

}  // namespace Gangrun
