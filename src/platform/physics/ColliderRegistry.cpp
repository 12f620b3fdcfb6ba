#include "platform/physics/ColliderRegistry.h"

#include <cassert>

namespace Platform {

namespace {
uint64_t g_NextSerial = 1;

// Freed slots, reused last-freed first.
std::vector<int32_t>& FreeSlots() {
    static std::vector<int32_t> slots;
    return slots;
}
}  // namespace

ColliderProxy& ColliderRegistry::Take(ColliderBase& collider) {
    auto& proxies = Proxies();
    auto& free = FreeSlots();
    if (free.empty()) {
        collider.m_ProxyIndex = static_cast<int32_t>(proxies.size());
        proxies.emplace_back();
        Serials().push_back(0);
    } else {
        collider.m_ProxyIndex = free.back();
        free.pop_back();
    }
    ColliderProxy& proxy = proxies[static_cast<size_t>(collider.m_ProxyIndex)];
    proxy.base = &collider;
    proxy.serial = g_NextSerial++;
    Serials()[static_cast<size_t>(collider.m_ProxyIndex)] = proxy.serial;
    return proxy;
}

void ColliderRegistry::Add(Collider& collider) {
    Take(collider).is2D = false;
}

void ColliderRegistry::Add(Collider2D& collider) {
    Take(collider).is2D = true;
}

void ColliderRegistry::Remove(ColliderBase& collider) {
    if (collider.m_ProxyIndex < 0) return;
    auto& proxies = Proxies();
    assert(static_cast<size_t>(collider.m_ProxyIndex) < proxies.size());
    proxies[static_cast<size_t>(collider.m_ProxyIndex)] = ColliderProxy{};
    Serials()[static_cast<size_t>(collider.m_ProxyIndex)] = 0;
    FreeSlots().push_back(collider.m_ProxyIndex);
    collider.m_ProxyIndex = -1;
    // Slot numbers order the colliders wherever positions tie (the sweep's queries, say), so the
    // last collider to leave empties the list: the next world then numbers its colliders from slot
    // 0 as a fresh process does, instead of from what the world before it freed last.
    if (FreeSlots().size() == proxies.size()) {
        proxies.clear();
        Serials().clear();
        FreeSlots().clear();
    }
}

}  // namespace Platform
