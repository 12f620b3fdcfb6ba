#pragma once
// Shows or hides the on-screen frame-rate counter and debug console once the remote values are in,
// and switches sound and haptics off in the player's settings when the system warns of low memory.

#include "core/SingletonComponent.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Signal.h"

namespace Corvane::Managers {

class PerformanceManager final : public Core::Utilities::SingletonComponent<PerformanceManager> {
public:
    Platform::Ref<Platform::GameObject> m_FPSCounter;
    Platform::Ref<Platform::GameObject> m_DebugConsole;

    PerformanceManager() = default;
    template <class V>
    void Fields(V& v) {
        v("m_FPSCounter", m_FPSCounter);
        v("m_DebugConsole", m_DebugConsole);
    }

    // Both debug objects active exactly when the remote debug-console switch is on.
    void Setup();
    void OnLowMemory();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::ScopedConnection m_LowMemoryConnection;
};

}  // namespace Corvane::Managers
