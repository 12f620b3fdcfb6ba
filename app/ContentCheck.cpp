#include "ContentCheck.h"

#include <cstdio>
#include <functional>

#include "GameRun.h"
#include "flow/LevelLoopStateDB.h"
#include "platform/AssetDatabase.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/TemplateLibrary.h"
#include "platform/World.h"

namespace Gangrun {

namespace {

constexpr const char* kInterfaceSceneName = "UIScene";

std::string Relative(const std::string& root, const std::string& path) {
    return path.compare(0, root.size(), root) == 0
               ? path.substr(root.size() + (path.size() > root.size() ? 1 : 0))
               : path;
}

// Runs `load` and files every warning and error it logs under `file`.
void Collect(const std::string& file, std::vector<ContentProblem>& problems,
             const std::function<bool()>& load) {
    bool loaded = false;
    {
        Platform::ScopedConnection listening(
            Platform::Log::MessageReceived(),
            Platform::Log::MessageReceived().Connect(
                [&](const std::string& text, const std::string&, Platform::LogKind kind) {
                    if (kind != Platform::LogKind::Info) problems.push_back({file, text});
                }));
        loaded = load();
    }
    if (!loaded) problems.push_back({file, "it could not be loaded"});
}

}  // namespace

std::vector<ContentProblem> CheckContent(const std::string& contentRoot) {
    namespace FS = Platform::FileSystem;
    std::vector<ContentProblem> problems;
    const std::string scenes = FS::Join(contentRoot, "Scenes");
    for (const char* required : {kMainSceneName, kInterfaceSceneName})
        if (!FS::IsRegularFile(FS::Join(scenes, std::string(required) + ".json")))
            problems.push_back(
                {"Scenes/" + std::string(required) + ".json", "the scene the game needs is missing"});

    const bool echo = Platform::Log::EchoToStderr();
    Platform::Log::SetEchoToStderr(false);
    {
        Platform::World world;
        world.SetContentRoot(contentRoot);
        // Assets first: templates and scenes refer to them by name. The database loads its folder at
        // once; its lines name the file or the asset.
        Collect(Platform::AssetDatabase::kResourcesPath, problems, [&] {
            world.Assets().LoadAll();
            // Numbers the game brings into range when it starts are reported here as they are.
            if (auto* states = world.Assets().FindFirstOfType<Corvane::LevelLoop::LevelLoopStateDB>())
                for (const auto& state : states->m_Items)
                    if (state) state->ClampDelays();
            return true;
        });
        for (const std::string& path : FS::ListFiles(FS::Join(contentRoot, "Templates"), ".json", true))
            Collect(Relative(contentRoot, path), problems,
                    [&] { return world.Templates().Get(FS::Stem(path)) != nullptr; });
        // The main scene first and kept, as in the game: the others listen to its event bus. Each other
        // scene is built beside it and dropped again; no frame runs, so nothing in them starts.
        const std::string mainPath = FS::Join(scenes, std::string(kMainSceneName) + ".json");
        if (FS::IsRegularFile(mainPath))
            Collect(Relative(contentRoot, mainPath), problems,
                    [&] { return world.Scenes().LoadScene(kMainSceneName) != nullptr; });
        for (const std::string& path : FS::ListFiles(scenes, ".json", true)) {
            if (path == mainPath) continue;
            Collect(Relative(contentRoot, path), problems, [&] {
                Platform::Scene* scene = world.Scenes().LoadScene(FS::Stem(path));
                if (scene) world.Scenes().UnloadSceneNow(*scene);
                return scene != nullptr;
            });
        }
    }
    Platform::Log::SetEchoToStderr(echo);
    return problems;
}

int RunContentCheck(const std::string& contentRoot) {
    const std::vector<ContentProblem> problems = CheckContent(contentRoot);
    for (const ContentProblem& problem : problems)
        std::fprintf(stderr, "%s: %s\n", problem.file.c_str(), problem.message.c_str());
    if (problems.empty()) {
        std::printf("gangrun: the content in %s loads without a problem\n", contentRoot.c_str());
        return 0;
    }
    std::fprintf(stderr, "gangrun: %zu problem(s) in the content in %s\n", problems.size(),
                 contentRoot.c_str());
    return kExitNoContent;
}

}  // namespace Gangrun
