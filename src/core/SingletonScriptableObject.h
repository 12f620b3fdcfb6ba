#pragma once
// One data asset per type T reachable through T::Instance(): the first asset of the type among the
// loaded assets. The resources folder is loaded once, on the first miss; a type whose asset is
// missing keeps looking on every call without loading the folder again.

#include <vector>

#include "platform/AssetDatabase.h"
#include "platform/SettingsAsset.h"
#include "platform/World.h"

namespace Corvane::Core::Utilities {

template <class T>
class SingletonScriptableObject : public Platform::SettingsAsset {
public:
    static T* Instance() {
        if (T* cached = _instance.Get()) return cached;
        Platform::World* world = Platform::World::Current();
        if (!world) return nullptr;
        // Handles to assets of an earlier world read empty: that counts as not loaded yet. The asset
        // database itself reads the folder only once per world.
        bool loaded = false;
        for (const auto& asset : m_Scriptables)
            loaded = loaded || static_cast<bool>(asset);
        if (!loaded) {
            m_Scriptables.clear();
            for (Platform::SettingsAsset* asset :
                 world->Assets().LoadAll(Platform::AssetDatabase::kResourcesPath))
                m_Scriptables.emplace_back(asset);
        }
        T* found = world->Assets().template FindFirstOfType<T>();
        _instance = Platform::Ref<T>(found);
        return found;
    }

    template <class V>
    void Fields(V&) {}

protected:
    SingletonScriptableObject() = default;

private:
    static inline Platform::Ref<T> _instance;
    static inline std::vector<Platform::Ref<Platform::SettingsAsset>> m_Scriptables;
};

}  // namespace Corvane::Core::Utilities
