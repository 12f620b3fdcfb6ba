#include "platform/physics/ColliderRegistry.h"

#include <cassert>

namespace Platform {

namespace {
uint64_t g_NextSerial = 1;
}

void ColliderRegistry::Add(Collider& collider) {
    auto& proxies = Proxies();
    collider.m_ProxyIndex = static_cast<int32_t>(proxies.size());
    ColliderProxy& proxy = proxies.emplace_back();
    proxy.collider = &collider;
    proxy.serial = g_NextSerial++;
}

void ColliderRegistry::Add(Collider2D& collider) {
    auto& proxies = Proxies();
    collider.m_ProxyIndex = static_cast<int32_t>(proxies.size());
    ColliderProxy& proxy = proxies.emplace_back();
    proxy.collider2D = &collider;
    proxy.serial = g_NextSerial++;
}

void ColliderRegistry::RemoveAt(int32_t index) {
    auto& proxies = Proxies();
    assert(index >= 0 && static_cast<size_t>(index) < proxies.size());
    const size_t last = proxies.size() - 1;
    if (static_cast<size_t>(index) != last) {
        proxies[static_cast<size_t>(index)] = std::move(proxies[last]);
        ColliderProxy& moved = proxies[static_cast<size_t>(index)];
        if (moved.collider) moved.collider->m_ProxyIndex = index;
        if (moved.collider2D) moved.collider2D->m_ProxyIndex = index;
    }
    proxies.pop_back();
}

void ColliderRegistry::Remove(Collider& collider) {
    if (collider.m_ProxyIndex < 0) return;
    RemoveAt(collider.m_ProxyIndex);
    collider.m_ProxyIndex = -1;
}

void ColliderRegistry::Remove(Collider2D& collider) {
    if (collider.m_ProxyIndex < 0) return;
    RemoveAt(collider.m_ProxyIndex);
    collider.m_ProxyIndex = -1;
}

}  // namespace Platform
