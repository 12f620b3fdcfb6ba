/*
 * Finds templates by name and builds each one when it is first asked for. Get tries the objects
 * already built, then content given by Replace, then the file index, and passes what it finds to
 * Register, which builds the object and remembers it. A failed lookup, read or build stores
 * nothing, so the next Get tries again.
 */
#include "platform/TemplateLibrary.h"

#include <algorithm>

#include "platform/ContentLoader.h"
#include "platform/FileSystem.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace Platform {

TemplateLibrary::TemplateLibrary(World& world) : m_World(world) {}
TemplateLibrary::~TemplateLibrary() = default;

void TemplateLibrary::Adopt(std::unique_ptr<GameObject> object) {
    m_Objects.push_back(std::move(object));
}

void TemplateLibrary::IndexContent() {
    if (m_Indexed) return;
    // Set before the folder is read, so the scan happens at most once, even with no content root.
    m_Indexed = true;
    if (m_World.ContentRoot().empty()) return;
    const std::string folder = FileSystem::Join(m_World.ContentRoot(), "Templates");
    for (const std::string& path : FileSystem::ListFiles(folder, ".json", true)) {
        const std::string name = FileSystem::Stem(path);
        // emplace keeps the first path: if a/Gate.json is listed before b/Gate.json, Gate stays
        // with a.
        if (!m_Files.emplace(name, path).second)
            Log::Warning("Templates: two files are named '" + name + "'; using " + m_Files[name]);
    }
}

bool TemplateLibrary::Has(const std::string& name) {
    IndexContent();
    return m_Built.count(name) || m_Replaced.count(name) || m_Files.count(name);
}

GameObject* TemplateLibrary::Register(const std::string& name, const Json& content) {
    // A name is listed only while its content is being built, so meeting it again means a cycle,
    // such as A holding B holding A.
    if (std::find(m_Building.begin(), m_Building.end(), name) != m_Building.end()) {
        Log::Error("Templates: '" + name + "' contains itself");
        return nullptr;
    }
    m_Building.push_back(name);
    GameObject* root = ContentLoader::BuildTemplate(m_World, content, "template " + name);
    m_Building.pop_back();
    if (root) {
        if (!content.contains("name")) root->SetName(name);
        m_Built[name] = root;
    }
    return root;
}

void TemplateLibrary::Replace(const std::string& name, const Json& content) {
    m_Replaced[name] = content;
    // Clears every entry, since a built template may contain the replaced one.
    m_Built.clear();
}

GameObject* TemplateLibrary::Get(const std::string& name) {
    if (auto it = m_Built.find(name); it != m_Built.end()) return it->second;
    if (auto it = m_Replaced.find(name); it != m_Replaced.end()) return Register(name, it->second);
    IndexContent();
    auto file = m_Files.find(name);
    if (file == m_Files.end()) {
        Log::Error("Templates: no template named '" + name + "'");
        return nullptr;
    }
    std::string text;
    std::string problem = "it cannot be read";
    bool ok = FileSystem::ReadText(file->second, text);
    const Json content = ok ? ParseJson(text, &ok, &problem) : Json();
    if (!ok) {
        Log::Error("Templates: " + file->second + " could not be read as JSON: " + problem);
        return nullptr;
    }
    return Register(name, content);
}

}  // namespace Platform
