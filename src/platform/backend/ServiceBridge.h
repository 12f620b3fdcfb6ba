#pragma once
// Connects what a host reports to the engine's services while a run lasts: pointers and keys into the
// input system's feed (and the interface's touch routing), screen changes and the quit / low-memory
// notices into the application service, and saves in the storage's folder to the host's sync.

#include <memory>

namespace Platform {

class World;
class PlatformBackend;

class ServiceBridge {
public:
    // Adds an input system to the world if it has none. The bridge must not outlive the backend.
    ServiceBridge(World& world, PlatformBackend& backend);
    ~ServiceBridge();
    ServiceBridge(const ServiceBridge&) = delete;
    ServiceBridge& operator=(const ServiceBridge&) = delete;

private:
    struct Connections;
    std::unique_ptr<Connections> m_Connections;
};

}  // namespace Platform
