#pragma once
// Data assets. The resources folder (content/Programming/Assets by default) is loaded once, on first
// use: every <file>.json there is {"type": "TypeName", "name": "optional, else the file name", ...fields}.
// All assets of the folder are created before any is read, so assets can name each other.

#include <memory>
#include <string>
#include <vector>

#include "platform/SettingsAsset.h"

namespace Platform {

class World;

using AssetPredicate = bool (*)(const SettingsAsset*);
template <class T>
bool IsAssetOf(const SettingsAsset* asset) {
    return dynamic_cast<const T*>(asset) != nullptr;
}

class AssetDatabase {
public:
    static constexpr const char* kResourcesPath = "Programming/Assets";

    explicit AssetDatabase(World& world);
    ~AssetDatabase();

    // Every asset under the content folder `folder`; loads it on the first call.
    const std::vector<SettingsAsset*>& LoadAll(const std::string& folder = kResourcesPath);

    // An asset made in code (tests, defaults).
    template <class T>
    T* Create(std::string name) {
        auto asset = std::make_unique<T>();
        asset->SetName(std::move(name));
        T* raw = asset.get();
        Add(std::move(asset));
        return raw;
    }
    SettingsAsset* Add(std::unique_ptr<SettingsAsset> asset);

    // Searches assets already created (and the resources folder, loading it if need be).
    SettingsAsset* FindByName(const std::string& name, AssetPredicate isWantedType = nullptr);
    template <class T>
    T* Find(const std::string& name) {
        return static_cast<T*>(FindByName(name, &IsAssetOf<T>));
    }
    template <class T>
    T* FindFirstOfType() {
        LoadAll();
        for (const auto& asset : m_Assets)
            if (auto* t = dynamic_cast<T*>(asset.get())) return t;
        return nullptr;
    }
    size_t Count() const { return m_Assets.size(); }

private:
    struct Folder {
        std::string name;
        std::vector<SettingsAsset*> assets;
    };
    World& m_World;
    std::vector<std::unique_ptr<SettingsAsset>> m_Assets;
    std::vector<Folder> m_Folders;
    bool m_Loading = false;
};

}  // namespace Platform
