#include "platform/physics/ColliderRegistry.h"

#include <cassert>

namespace Platform {

namespace {
uint64_t g_NextSerial = 1;
}

ColliderProxy& ColliderRegistry::Append(ColliderBase& collider) {
    auto& proxies = Proxies();
    collider.m_ProxyIndex = static_cast<int32_t>(proxies.size());
    ColliderProxy& proxy = proxies.emplace_back();
    proxy.serial = g_NextSerial++;
    return proxy;
}

void ColliderRegistry::Add(Collider& collider) {
    Append(collider).collider = &collider;
}

void ColliderRegistry::Add(Collider2D& collider) {
    Append(collider).collider2D = &collider;
}

void ColliderRegistry::RemoveAt(int32_t index) {
    auto& proxies = Proxies();
    assert(index >= 0 && static_cast<size_t>(index) < proxies.size());
    const size_t last = proxies.size() - 1;
    if (static_cast<size_t>(index) != last) {
        proxies[static_cast<size_t>(index)] = std::move(proxies[last]);
        ColliderProxy& moved = proxies[static_cast<size_t>(index)];
        moved.Base()->m_ProxyIndex = index;
    }
    proxies.pop_back();
}

void ColliderRegistry::Remove(ColliderBase& collider) {
    if (collider.m_ProxyIndex < 0) return;
    RemoveAt(collider.m_ProxyIndex);
    collider.m_ProxyIndex = -1;
}

}  // namespace Platform
