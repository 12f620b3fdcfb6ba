#include "platform/services/Services.h"

#include "platform/Log.h"
#include "platform/services/MemoryStorage.h"

namespace Platform {

namespace {

ServiceSet& Installed() {
    // Built on the first call, so it is ready even when another file's static initialisation asks
    // for a service.
    static ServiceSet services;
    return services;
}

template <class T>
void Swap(std::unique_ptr<T>& installed, std::unique_ptr<T>& incoming) {
    // After the swap, incoming owns the replaced service, or null if the slot was empty.
    if (incoming) std::swap(installed, incoming);
}

}  // namespace

Storage& Services::GetStorage() {
    auto& storage = Installed().storage;
    if (!storage) {
        Log::Warning("Services: no storage installed; keeping files in memory (nothing persists)");
        storage = std::make_unique<MemoryStorage>();
    }
    return *storage;
}

RemoteConfigService& Services::GetRemoteConfig() {
    auto& config = Installed().remoteConfig;
    if (!config) config = std::make_unique<StaticRemoteConfig>();
    return *config;
}

AnalyticsService& Services::GetAnalytics() {
    auto& analytics = Installed().analytics;
    if (!analytics) analytics = std::make_unique<NullAnalytics>();
    return *analytics;
}

ApplicationService& Services::GetApplication() {
    auto& application = Installed().application;
    if (!application) application = std::make_unique<ApplicationService>();
    return *application;
}

ServiceSet Services::Install(ServiceSet services) {
    ServiceSet& installed = Installed();
    Swap(installed.storage, services.storage);
    Swap(installed.remoteConfig, services.remoteConfig);
    Swap(installed.analytics, services.analytics);
    Swap(installed.application, services.application);
    return services;
}

void Services::Reset() {
    // Destroys the installed services, so references obtained earlier dangle.
    Installed() = ServiceSet{};
}

// The flags are declared before m_Previous and so are initialised first, reading services before
// the move empties it.
ScopedServices::ScopedServices(ServiceSet services)
    : m_Storage(services.storage != nullptr),
      m_RemoteConfig(services.remoteConfig != nullptr),
      m_Analytics(services.analytics != nullptr),
      m_Application(services.application != nullptr),
      m_Previous(Services::Install(std::move(services))) {}

ScopedServices::~ScopedServices() {
    // Put back exactly what this scope replaced, empty slots included.
    ServiceSet& installed = Installed();
    if (m_Storage) installed.storage = std::move(m_Previous.storage);
    if (m_RemoteConfig) installed.remoteConfig = std::move(m_Previous.remoteConfig);
    if (m_Analytics) installed.analytics = std::move(m_Previous.analytics);
    if (m_Application) installed.application = std::move(m_Previous.application);
}

}  // namespace Platform
