/*
 * Owns the loaded scenes and runs loads and unloads against the world. ContentLoader builds a
 * scene's objects from its JSON, and their roots are finished only once the scene is in the loaded
 * list. Immediate calls do this in one go, while asynchronous ones queue an operation that Advance
 * carries forward, front first. Both share the active scene: the first one added when there is
 * none, replaced by the oldest still loaded when it is unloaded.
 */
#include "platform/SceneManager.h"

#include <algorithm>

#include "platform/ContentLoader.h"
#include "platform/FileSystem.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace Platform {

SceneManager::SceneManager(World& world) : m_World(world) {}
SceneManager::~SceneManager() = default;

void SceneManager::IndexContent() {
    if (m_Indexed) return;
    // Set before the checks, so the folder is scanned at most once: files or a content root that
    // appear later are not picked up.
    m_Indexed = true;
    if (m_World.ContentRoot().empty()) return;
    for (const std::string& path :
         FileSystem::ListFiles(FileSystem::Join(m_World.ContentRoot(), "Scenes"), ".json", true))
        m_Files.emplace_back(FileSystem::Stem(path), path);
}

void SceneManager::RegisterScene(const std::string& name, Json content) {
    // Registering a name again replaces its content, which a queued load that has not read its
    // scene yet will then use.
    for (auto& entry : m_Registered)
        if (entry.first == name) {
            entry.second = std::move(content);
            return;
        }
    m_Registered.emplace_back(name, std::move(content));
}

bool SceneManager::HasScene(const std::string& name) {
    IndexContent();
    for (const auto& entry : m_Registered)
        if (entry.first == name) return true;
    for (const auto& entry : m_Files)
        if (entry.first == name) return true;
    return false;
}

bool SceneManager::ReadScene(const std::string& name, Json& out) {
    // Registered content hides a file of the same name.
    for (const auto& entry : m_Registered)
        if (entry.first == name) {
            out = entry.second;
            return true;
        }
    IndexContent();
    for (const auto& entry : m_Files) {
        // The first file with this name decides the result, even when it fails to parse.
        if (entry.first != name) continue;
        std::string text;
        std::string problem = "it cannot be read";
        bool ok = FileSystem::ReadText(entry.second, text);
        if (ok) out = ParseJson(text, &ok, &problem);
        if (!ok) Log::Error("Scenes: " + entry.second + " could not be read as JSON: " + problem);
        return ok;
    }
    Log::Error("Scenes: no scene named '" + name + "'");
    return false;
}

void SceneManager::AddLoaded(std::unique_ptr<Scene> scene) {
    scene->m_Loaded = true;
    m_Loaded.push_back(std::move(scene));
    if (!m_Active) m_Active = Ref<Scene>(m_Loaded.back().get());
}

Scene* SceneManager::CreateScene(const std::string& name) {
    AddLoaded(std::make_unique<Scene>(name));
    return m_Loaded.back().get();
}

Scene* SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    Json content;
    if (!ReadScene(name, content)) return nullptr;
    // Done only after the read succeeded, so a failed load leaves the current scenes in place.
    if (mode == LoadSceneMode::Single) UnloadAllNow();
    auto owned = std::make_unique<Scene>(name);
    Scene* scene = owned.get();
    std::vector<GameObject*> roots = ContentLoader::BuildScene(m_World, content, scene, "scene " + name);
    AddLoaded(std::move(owned));
    for (GameObject* root : roots)
        if (root->IsAlive()) m_World.FinishBuilding(*root);
    return scene;
}

AsyncOperationRef SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto operation = std::make_unique<Operation>();
    operation->isLoad = true;
    operation->name = name;
    operation->mode = mode;
    operation->handle = std::make_shared<AsyncOperation>();
    AsyncOperationRef handle = operation->handle;
    m_Pending.push_back(std::move(operation));
    return handle;
}

AsyncOperationRef SceneManager::UnloadSceneAsync(const std::string& name) {
    return UnloadSceneAsync(GetSceneByName(name));
}

AsyncOperationRef SceneManager::UnloadSceneAsync(Scene* scene) {
    auto operation = std::make_unique<Operation>();
    operation->isLoad = false;
    // Held as a Ref, so a scene that is unloaded before its turn comes reads as null in Advance,
    // which then reports failure.
    operation->target = Ref<Scene>(scene);
    operation->name = scene ? scene->Name() : std::string();
    operation->handle = std::make_shared<AsyncOperation>();
    AsyncOperationRef handle = operation->handle;
    // An unknown name arrives here as null; the caller still gets a handle, already done but not
    // succeeded.
    if (!scene || !scene->IsLoaded()) {
        Log::Warning("Scenes: cannot unload a scene that is not loaded");
        Finish(*operation, false);
        return handle;
    }
    m_Pending.push_back(std::move(operation));
    return handle;
}

void SceneManager::Finish(Operation& operation, bool succeeded) {
    operation.handle->m_Done = true;
    operation.handle->m_Succeeded = succeeded;
    // Progress reaches 1 on failure too, so only Succeeded tells the outcomes apart.
    operation.handle->m_Progress = 1.0f;
}

void SceneManager::UnloadSceneNow(Scene& scene) {
    m_World.DestroySceneObjects(scene);
    // Searched after the objects are destroyed, so a change to m_Loaded during that step cannot
    // leave the iterator stale.
    auto it =
        std::find_if(m_Loaded.begin(), m_Loaded.end(), [&](const auto& s) { return s.get() == &scene; });
    if (it == m_Loaded.end()) return;
    std::unique_ptr<Scene> removed = std::move(*it);
    m_Loaded.erase(it);
    removed->m_Loaded = false;
    // The scene's memory goes now: nothing refers to it any more (its objects are destroyed).
    if (!m_Active || m_Active.Get() == removed.get())
        m_Active = Ref<Scene>(m_Loaded.empty() ? nullptr : m_Loaded.front().get());
}

void SceneManager::UnloadAllNow() {
    // Newest first: with A, B and C loaded and A active, C and B go while A stays active, and
    // removing A clears it.
    while (!m_Loaded.empty())
        UnloadSceneNow(*m_Loaded.back());
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (const auto& scene : m_Loaded)
        if (scene->Name() == name) return scene.get();
    return nullptr;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || !scene->IsLoaded()) return false;
    m_Active = Ref<Scene>(scene);
    return true;
}

std::vector<GameObject*> SceneManager::RootObjects(const Scene& scene) const {
    std::vector<GameObject*> roots;
    // A scene keeps no list of its objects, so this walks the whole world and costs accordingly.
    m_World.ForEachObject([&](GameObject& object) {
        if (object.GetScene() == &scene && !object.GetTransform()->Parent()) roots.push_back(&object);
    });
    return roots;
}

// A load takes three calls, with progress 0.3, 0.9, then 1; an unload or a failed read takes one.
void SceneManager::Advance() {
    if (m_Pending.empty()) return;
    // Refers to the operation, not its slot in the vector, so it stays valid when a hook queues
    // another operation and m_Pending grows.
    Operation& op = *m_Pending.front();
    bool finished = false;
    if (!op.isLoad) {
        if (Scene* scene = op.target.Get()) {
            UnloadSceneNow(*scene);
            Finish(op, true);
        } else {
            Finish(op, false);
        }
        finished = true;
    } else if (op.step == 0) {
        // Step 1: read the file.
        if (ReadScene(op.name, op.content)) {
            op.step = 1;
            op.handle->m_Progress = 0.3f;
        } else {
            Finish(op, false);
            finished = true;
        }
    } else if (op.step == 1) {
        // Step 2: build the objects; they stay without hooks until the scene is added.
        op.scene = std::make_unique<Scene>(op.name);
        op.roots = ContentLoader::BuildScene(m_World, op.content, op.scene.get(), "scene " + op.name);
        op.content = Json();
        op.step = 2;
        op.handle->m_Progress = 0.9f;
    } else {
        // Step 3: add the scene and activate its objects.
        if (op.mode == LoadSceneMode::Single) UnloadAllNow();
        Scene* scene = op.scene.get();
        AddLoaded(std::move(op.scene));
        // Hooks of one root may destroy another or move it to a different scene, so each is looked
        // up again before it is finished.
        std::vector<Ref<GameObject>> roots(op.roots.begin(), op.roots.end());
        for (const Ref<GameObject>& root : roots)
            if (GameObject* r = root.Get(); r && r->GetScene() == scene) m_World.FinishBuilding(*r);
        Finish(op, true);
        finished = true;
    }
    // New requests join at the back, so the front is still this operation.
    if (finished) m_Pending.erase(m_Pending.begin());
}

}  // namespace Platform
