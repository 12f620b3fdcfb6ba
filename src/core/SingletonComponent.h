#pragma once
// One behaviour per type T reachable from anywhere through T::Instance(). The first object of the
// type to be created registers itself; later ones log a warning and stay unregistered (they keep
// running). A registered object that is destroyed, for instance with the level scene it lived in,
// reads as empty, so the next registration or lookup replaces it: singletons of level scenes
// register again with every level.

#include <cassert>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ObjectBehaviour.h"
#include "platform/TypeName.h"
#include "platform/World.h"

namespace Corvane::Core::Utilities {

template <class T>
class SingletonComponent : public Platform::ObjectBehaviour {
public:
    // The registered object; else the first active one in the loaded scenes, which is then kept;
    // else null. A registered object is returned without searching.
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

    // Registers this object unless another live one already is (then warns and returns false).
    bool SetInstance() {
        // This very component, not the first T on the object: a second T on the same object is a
        // duplicate like any other.
        T* own = dynamic_cast<T*>(this);
        assert(own && "SingletonComponent<T> must be a base of T itself");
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
    void OnCreate() override { SetInstance(); }

private:
    static inline Platform::Ref<T> instance;
    // Per-object set-up flag; no code reads it.
    [[maybe_unused]] bool m_IsInitialized = false;
};

}  // namespace Corvane::Core::Utilities
