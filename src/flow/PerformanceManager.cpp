/*
 * Applies one remote switch to the debug objects and ties the low-memory signal to the component's
 * enabled time. Setup has to be called from outside, while the signal handler is connected and
 * dropped by OnEnable and OnDisable.
 */
#include "flow/PerformanceManager.h"

#include "data/local/PlayerData.h"
#include "data/remote/RemoteVariables.h"
#include "platform/services/Services.h"

namespace Corvane::Managers {

void PerformanceManager::Setup() {
    const auto* remote = Data::Remote::RemoteVariables::Instance();
    // Missing remote values count as off, so the debug objects are hidden.
    const bool show = remote && remote->m_Parameters.m_DebugConsole;
    if (Platform::GameObject* counter = m_FPSCounter.Get()) counter->SetActive(show);
    if (Platform::GameObject* console = m_DebugConsole.Get()) console->SetActive(show);
}

void PerformanceManager::OnLowMemory() {
    auto* player = Data::Local::PlayerData::Instance();
    if (!player) return;
    // Nothing in this class switches these settings back on.
    player->m_Data.m_Settings.m_IsHapticOn = false;
    player->m_Data.m_Settings.m_IsSoundOn = false;
}

void PerformanceManager::OnEnable() {
    Platform::Signal<>& lowMemory = Platform::Services::GetApplication().LowMemory();
    m_LowMemoryConnection =
        Platform::ScopedConnection(lowMemory, lowMemory.Connect([this] { OnLowMemory(); }));
}

void PerformanceManager::OnDisable() {
    // The handler captures this, so the connection must not outlast the component.
    m_LowMemoryConnection.Reset();
}

}  // namespace Corvane::Managers
