/*
 * Loads folders of JSON files into owned assets and finds them by name. LoadAll creates the assets
 * in one pass and fills their fields in a second; FindByName searches everything created so far
 * and loads the default folder when that fails. The two can nest, since reading fields may look up
 * other assets, and m_Loading keeps such a lookup from starting a load.
 */
#include "platform/AssetDatabase.h"

#include "platform/FileSystem.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"

namespace Platform {

AssetDatabase::AssetDatabase(World& world) : m_World(world) {}
AssetDatabase::~AssetDatabase() = default;

SettingsAsset* AssetDatabase::Add(std::unique_ptr<SettingsAsset> asset) {
    // Assets are held by unique_ptr, so the raw pointers handed out survive growth of the vector.
    m_Assets.push_back(std::move(asset));
    return m_Assets.back().get();
}

const std::vector<SettingsAsset*>& AssetDatabase::LoadAll(const std::string& folder) {
    for (const Folder& loaded : m_Folders)
        if (loaded.name == folder) return loaded.assets;
    // Recorded before loading, so a folder that yields nothing is also remembered and is not
    // scanned again.
    m_Folders.push_back({folder, {}});
    // An index stays valid if m_Folders grows during the load; a reference might not.
    const size_t folderIndex = m_Folders.size() - 1;
    if (m_World.ContentRoot().empty()) return m_Folders[folderIndex].assets;

    struct Pending {
        SettingsAsset* asset;
        const TypeInfo* info;
        Json json;
        std::string path;
    };
    std::vector<Pending> pending;
    m_Loading = true;
    for (const std::string& path :
         FileSystem::ListFiles(FileSystem::Join(m_World.ContentRoot(), folder), ".json", true)) {
        std::string text;
        std::string problem = "it cannot be read";
        bool ok = FileSystem::ReadText(path, text);
        Json json = ok ? ParseJson(text, &ok, &problem) : Json();
        if (ok && !json.is_object()) problem = "it is not a JSON object";
        if (!ok || !json.is_object()) {
            Log::Error("Assets: " + path + " is skipped: " + problem);
            continue;
        }
        const std::string typeName = json.value("type", std::string());
        const TypeInfo* info = TypeRegistry::Global().Find(typeName);
        if (!info || !info->isAsset || !info->create) {
            Log::Error("Assets: " + path + " names unknown asset type '" + typeName + "'; skipped");
            continue;
        }
        // The isAsset check above is what permits this downcast; ownership moves from the created
        // object to the new pointer.
        auto asset = std::unique_ptr<SettingsAsset>(static_cast<SettingsAsset*>(info->create().release()));
        asset->SetName(json.contains("name") && json["name"].is_string() ? json["name"].get<std::string>()
                                                                         : FileSystem::Stem(path));
        SettingsAsset* raw = Add(std::move(asset));
        m_Folders[folderIndex].assets.push_back(raw);
        pending.push_back({raw, info, std::move(json), path});
    }
    // Second pass: every asset of the folder exists, so references by name resolve.
    for (Pending& p : pending) {
        ReadContext ctx;
        ctx.where = "asset " + p.asset->Name();
        p.info->read(*p.asset, p.json, ctx);
    }
    m_Loading = false;
    return m_Folders[folderIndex].assets;
}

SettingsAsset* AssetDatabase::FindByName(const std::string& name, AssetPredicate isWantedType) {
    // Two assets may share a name across types: the field's type decides which one is meant.
    auto search = [&]() -> SettingsAsset* {
        for (const auto& asset : m_Assets)
            if (asset->Name() == name && (!isWantedType || isWantedType(asset.get()))) return asset.get();
        return nullptr;
    };
    if (SettingsAsset* found = search()) return found;
    // During a load a miss is final: the second pass runs with the whole folder already created.
    if (m_Loading) return nullptr;
    LoadAll();
    return search();
}

}  // namespace Platform
