#pragma once
// One behaviour per type T reachable from anywhere through T::Instance(). The first object of the
// type to be created registers itself; later ones log a warning and stay unregistered. A registered
// object that is destroyed reads as empty, so the next lookup finds (and keeps) another one.

#include <string>

#include "platform/Log.h"
#include "platform/ObjectBehaviour.h"
#include "platform/TypeName.h"
#include "platform/World.h"

namespace Corvane::Core::Utilities {

template <class T>
class SingletonComponent : public Platform::ObjectBehaviour {
public:
    // The registered object, or the first active one in the loaded scenes (then kept), or null.
    static T* Instance() {
        if (T* registered = instance.Get()) return registered;
        Platform::World* world = Platform::World::Current();
        if (!world) return nullptr;
        T* found = world->template FindFirstObjectOfType<T>();
        instance = Platform::Ref<T>(found);
        return found;
    }

    // Whether an object is registered; never searches.
    static bool Exists() { return static_cast<bool>(instance); }

    bool SetInstance() {
        T* own = GetGameObject()->template GetComponent<T>();
        if (instance && instance.Get() != own) {
            Platform::Log::Warning("[SingletonComponent] Instance already set for type " +
                                   Platform::TypeNameOf<T>());
            return false;
        }
        instance = Platform::Ref<T>(own);
        return true;
    }

    template <class V>
    void Fields(V&) {}

protected:
    SingletonComponent() = default;
    SingletonComponent(const SingletonComponent& other) : ObjectBehaviour(other) {}

    void OnCreate() override { SetInstance(); }

private:
    static inline Platform::Ref<T> instance;
    bool m_IsInitialized = false;
};

}  // namespace Corvane::Core::Utilities
