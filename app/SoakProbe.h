#pragma once
// gangrun --soak-check: after every level, once its scene is gone and the next is not yet loaded, the live
// objects and the heap in use are compared with their baseline. A level that leaves objects or memory
// behind shows as growth; the run then ends with an error status.
//
// Objects are counted by kind (their scene and path of names), each kind against its count when it was
// first seen: the interface builds some screens the first time they open (the shop after the first
// level) and each pooled sound makes its sources the first time it plays, many levels in. Those kinds are
// new once and then stay; a leak makes more of a kind already there. The heap's baseline is its highest
// over the first levels, with slack.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "platform/World.h"

namespace Gangrun {

class SoakProbe {
public:
    using ObjectKinds = std::map<std::string, size_t>;  // live objects by kind

    // Once a frame, with the number of levels ended so far.
    void Sample(Platform::World& world, int64_t levelsEnded);
    // The measure after a level (Sample takes it between levels).
    void Measure(int64_t level, const ObjectKinds& objects, size_t heap);
    bool Failed() const { return m_Failed; }

    static ObjectKinds KindsOf(const Platform::World& world);

    static constexpr int64_t kHeapWarmUpLevels = 5;
    // Heap growth allowed over the baseline: allocators keep freed blocks, and logs and caches settle.
    static constexpr size_t kHeapSlackBytes = 4u << 20;
    static size_t HeapLimit(size_t baseline) { return baseline + baseline / 10 + kHeapSlackBytes; }

private:
    int64_t m_Measured = 0;  // levels ended at the last measure
    ObjectKinds m_Objects;   // each kind's count when first seen
    size_t m_Heap = 0;
    bool m_Failed = false;
};

// Bytes of heap in use (the sanitizer's count under AddressSanitizer).
size_t HeapInUse();

}  // namespace Gangrun
