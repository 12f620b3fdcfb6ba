/*
 * Takes one reading after each ended level and compares it with readings kept from earlier levels.
 * Sample decides when the world is quiet enough, then passes Measure the object counts from
 * KindsOf and the byte count from HeapInUse. Measure logs the totals and sets a failure flag that
 * nothing here clears, so one bad level marks the whole run.
 */
#include "SoakProbe.h"

#include <algorithm>
#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Transform.h"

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
    // With neither source the heap reads as 0, which can't exceed the limit, so only the object
    // counts can fail a run.
    return 0;
#endif
}

void SoakProbe::Sample(Platform::World& world, int64_t levelsEnded) {
    // Between levels only the main and the interface scene are loaded.
    if (levelsEnded <= m_Measured || world.Scenes().SceneCount() != 2) return;
    // Set only once a reading is due, so a frame that still has other scenes loaded leaves the
    // level pending for a later frame.
    m_Measured = levelsEnded;
    Measure(levelsEnded, KindsOf(world), HeapInUse());
}

SoakProbe::ObjectKinds SoakProbe::KindsOf(const Platform::World& world) {
    ObjectKinds kinds;
    world.ForEachObject([&](const Platform::GameObject& object) {
        std::string kind = object.Name();
        for (const Platform::Transform* up = object.GetTransform()->Parent(); up; up = up->Parent())
            kind = up->GetGameObject()->Name() + "/" + kind;
        const Platform::Scene* scene = object.GetScene();
        // Objects with the same scene and path share one key: two "Coin" children of "Root" in
        // scene "Main" give "Main:Root/Coin" a count of 2.
        ++kinds[(scene ? scene->Name() : std::string()) + ":" + kind];
    });
    return kinds;
}

void SoakProbe::Measure(int64_t level, const ObjectKinds& objects, size_t heap) {
    size_t count = 0;
    std::string grown;
    for (const auto& [kind, now] : objects) {
        count += now;
        // emplace keeps an existing entry, so the comparison stays with the first count: 3, 4, 5
        // over three levels reports "3 -> 4", then "3 -> 5".
        const auto [first, isNew] = m_Objects.emplace(kind, now);
        if (!isNew && now > first->second)
            grown += (grown.empty() ? "" : ", ") + kind + " " + std::to_string(first->second) + " -> " +
                     std::to_string(now);
    }
    Platform::Log::Info("soak: after level " + std::to_string(level) + ": " + std::to_string(count) +
                        " live objects, " + std::to_string(heap) + " bytes of heap");
    if (level <= kHeapWarmUpLevels) {
        m_Heap = std::max(m_Heap, heap);
    } else if (heap > HeapLimit(m_Heap)) {
        // With a baseline of 100,000,000 bytes the limit is 114,194,304: a tenth more plus 4 MiB.
        Platform::Log::Error("soak: level " + std::to_string(level) + " left " + std::to_string(heap) +
                             " bytes of heap, over the baseline of " + std::to_string(m_Heap));
        m_Failed = true;
    }
    if (!grown.empty()) {
        Platform::Log::Error("soak: level " + std::to_string(level) + " left objects behind: " + grown);
        m_Failed = true;
    }
}

}  // namespace Gangrun
