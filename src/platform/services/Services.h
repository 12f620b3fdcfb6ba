#pragma once
// The one place the game reaches the platform's services. The executable installs the real ones at
// start-up; tests swap in doubles with ScopedServices. A service nobody installed is a harmless
// stand-in (memory storage, no remote values, analytics dropped, a headless application), so code
// under test never meets a missing service.
//
// The references returned are valid until the service is replaced: look them up at the moment of use.

#include <memory>

#include "platform/services/AnalyticsService.h"
#include "platform/services/ApplicationService.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/services/Storage.h"

namespace Platform {

// A set of services; empty members mean "leave that one as it is".
struct ServiceSet {
    std::unique_ptr<Storage> storage = nullptr;
    std::unique_ptr<RemoteConfigService> remoteConfig = nullptr;
    std::unique_ptr<AnalyticsService> analytics = nullptr;
    std::unique_ptr<ApplicationService> application = nullptr;
};

class Services {
public:
    static Storage& GetStorage();
    static RemoteConfigService& GetRemoteConfig();
    static AnalyticsService& GetAnalytics();
    static ApplicationService& GetApplication();

    // Installs the non-empty members of `services` and returns the ones they replaced.
    static ServiceSet Install(ServiceSet services);
    // Back to the stand-ins.
    static void Reset();
};

// Installs services for the lifetime of a scope (a test) and puts the previous ones back after.
class ScopedServices {
public:
    explicit ScopedServices(ServiceSet services);
    ~ScopedServices();
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;

private:
    // Which services this scope replaced; the previous ones may be empty (stand-ins not yet made).
    bool m_Storage, m_RemoteConfig, m_Analytics, m_Application;
    ServiceSet m_Previous;
};

}  // namespace Platform
