#include "SoakProbe.h"

#include <string>

#include "platform/Log.h"
#include "platform/SceneManager.h"

#if defined(__SANITIZE_ADDRESS__)
#define GR_HEAP_FROM_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GR_HEAP_FROM_SANITIZER 1
#endif
#endif

#if defined(GR_HEAP_FROM_SANITIZER)
// The sanitizer runtime's own count (its header ships with clang only).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Gangrun {

size_t HeapInUse() {
#if defined(GR_HEAP_FROM_SANITIZER)
    return __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
    return mallinfo2().uordblks;
#else
    return 0;
#endif
}

void SoakProbe::Sample(Platform::World& world, int64_t levelsEnded) {
    // Between levels only the main and the interface scene are loaded.
    if (levelsEnded <= m_Measured || world.Scenes().SceneCount() != 2) return;
    m_Measured = levelsEnded;
    const size_t objects = world.ObjectCount();
    const size_t heap = HeapInUse();
    Platform::Log::Info("soak: after level " + std::to_string(levelsEnded) + ": " + std::to_string(objects) +
                        " live objects, " + std::to_string(heap) + " bytes of heap");
    if (!m_HaveBaseline) {
        m_HaveBaseline = true;
        m_Objects = objects;
        m_Heap = heap;
        return;
    }
    if (objects > m_Objects || heap > m_Heap + m_Heap / 10 + kHeapSlackBytes) {
        Platform::Log::Error("soak: level " + std::to_string(levelsEnded) + " left " +
                             std::to_string(objects) + " live objects and " + std::to_string(heap) +
                             " bytes of heap, over the first level's " + std::to_string(m_Objects) + " and " +
                             std::to_string(m_Heap));
        m_Failed = true;
    }
}

}  // namespace Gangrun
