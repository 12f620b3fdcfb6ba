#pragma once
// One data asset per type T reachable through T::Instance(): the first asset of the type among the
// loaded assets (those of the resources folder "Programming/Assets" and any made in code). The
// folder is loaded once, on the first miss; a type whose asset is missing keeps looking on every
// call without loading the folder again, and reports the miss once in the engine log. The asset
// found stays cached for the run; its run-time changes are not written back.

#include <string>
#include <vector>

#include "platform/AssetDatabase.h"
#include "platform/Log.h"
#include "platform/SettingsAsset.h"
#include "platform/TypeName.h"
#include "platform/World.h"

namespace Corvane::Core::Utilities {

template <class T>
class SingletonScriptableObject : public Platform::SettingsAsset {
public:
    // The asset, or null when no asset of the type exists (callers must cope with null).
    static T* Instance() {
        if (T* cached = _instance.Get()) return cached;
        Platform::World* world = Platform::World::Current();
        if (!world) return nullptr;
        // Handles to assets of an earlier world read empty: that counts as not loaded yet. The asset
        // database itself reads the folder only once per world.
        if (!LoadedAssetsAlive()) {
            m_Scriptables.clear();
            for (Platform::SettingsAsset* asset :
                 world->Assets().LoadAll(Platform::AssetDatabase::kResourcesPath))
                m_Scriptables.emplace_back(asset);
            if (!m_Scriptables.empty()) s_MissReported = false;
        }
        T* found = world->Assets().template FindFirstOfType<T>();
        _instance = Platform::Ref<T>(found);
        if (found) {
            s_MissReported = false;
        } else if (!s_MissReported) {
            // Polling callers (waiting for an asset) would otherwise repeat this every frame.
            s_MissReported = true;
            Platform::Log::Warning("[SingletonScriptableObject] No asset of type " +
                                   Platform::TypeNameOf<T>() + " in " +
                                   Platform::AssetDatabase::kResourcesPath);
        }
        return found;
    }

    template <class V>
    void Fields(V&) {}

protected:
    SingletonScriptableObject() = default;
    SingletonScriptableObject(const SingletonScriptableObject& other) = default;

private:
    static bool LoadedAssetsAlive() {
        for (const auto& asset : m_Scriptables)
            if (asset) return true;
        return false;
    }

    static inline Platform::Ref<T> _instance;
    // The resources folder as loaded for this type; the asset database owns the assets for the run.
    static inline std::vector<Platform::Ref<Platform::SettingsAsset>> m_Scriptables;
    static inline bool s_MissReported = false;
};

}  // namespace Corvane::Core::Utilities
