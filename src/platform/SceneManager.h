#pragma once
// Scenes by name, loaded from content/Scenes/<Name>.json. Loads and unloads can be asynchronous:
// they advance one step per frame at the scene-operations stage of the frame, one operation at a
// time in the order they were asked for. A load reads the file, then builds the objects (no hooks
// yet), then adds the scene and activates its objects (creation and enable hooks); an unload
// destroys the scene's objects.

#include <memory>
#include <string>
#include <vector>

#include "platform/Json.h"
#include "platform/Scene.h"

namespace Platform {

class World;
class GameObject;

class AsyncOperation {
public:
    bool IsDone() const { return m_Done; }
    float Progress() const { return m_Progress; }
    bool Succeeded() const { return m_Succeeded; }

private:
    friend class SceneManager;
    bool m_Done = false;
    bool m_Succeeded = false;
    float m_Progress = 0.0f;
};
using AsyncOperationRef = std::shared_ptr<AsyncOperation>;

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();

    // Known scene names (from the content folder and from RegisterScene).
    bool HasScene(const std::string& name);
    void RegisterScene(const std::string& name, Json content);

    // Loads at once; returns null (and logs) for an unknown or broken scene.
    Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Additive);
    AsyncOperationRef LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Additive);
    AsyncOperationRef UnloadSceneAsync(const std::string& name);
    AsyncOperationRef UnloadSceneAsync(Scene* scene);
    void UnloadSceneNow(Scene& scene);
    void UnloadAllNow();
    // An empty loaded scene (made in code).
    Scene* CreateScene(const std::string& name);

    size_t SceneCount() const { return m_Loaded.size(); }
    Scene* GetSceneAt(size_t index) const {
        return index < m_Loaded.size() ? m_Loaded[index].get() : nullptr;
    }
    Scene* GetSceneByName(const std::string& name) const;
    Scene* GetActiveScene() const { return m_Active.Get(); }
    bool SetActiveScene(Scene* scene);
    std::vector<GameObject*> RootObjects(const Scene& scene) const;

    // Frame stage: advances the first pending operation by one step.
    void Advance();

private:
    struct Operation {
        bool isLoad = true;
        std::string name;
        Ref<Scene> target;  // unloads
        LoadSceneMode mode = LoadSceneMode::Additive;
        int step = 0;
        Json content;
        std::unique_ptr<Scene> scene;
        std::vector<GameObject*> roots;
        AsyncOperationRef handle;
    };

    bool ReadScene(const std::string& name, Json& out);
    void IndexContent();
    void AddLoaded(std::unique_ptr<Scene> scene);
    void Finish(Operation& operation, bool succeeded);

    World& m_World;
    bool m_Indexed = false;
    std::vector<std::pair<std::string, std::string>> m_Files;  // name, path
    std::vector<std::pair<std::string, Json>> m_Registered;
    std::vector<std::unique_ptr<Scene>> m_Loaded;
    std::vector<std::unique_ptr<Operation>> m_Pending;
    Ref<Scene> m_Active;
};

}  // namespace Platform
