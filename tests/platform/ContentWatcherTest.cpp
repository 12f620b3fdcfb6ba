#include "platform/ContentWatcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/AssetDatabase.h"
#include "platform/FileSystem.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/SceneManager.h"
#include "platform/TemplateLibrary.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/services/TempFolder.h"
#include "support/LogCapture.h"

namespace {

using namespace Platform;
namespace fs = std::filesystem;

constexpr const char* kScene = R"({"objects": [{"name": "Before"}]})";
constexpr const char* kTemplate = R"({"name": "Crate", "children": [{"name": "Lid"}]})";

// A small content folder with a world on it and a watcher that counts its reloads.
class ContentWatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        Write("Scenes/Small.json", kScene);
        Write("Templates/Props/Crate.json", kTemplate);
        world.SetContentRoot(temp.Path());
        watcher = static_cast<ContentWatcher*>(
            &world.AddSystem(std::make_unique<ContentWatcher>([this] { ++restarts; }, 1)));
        watcher->Poll(world);  // records what is there
    }

    // Writes a file and moves its time on, so that a rewrite within the clock's grain still shows.
    void Write(const std::string& relative, const std::string& text) {
        const fs::path path = fs::path(temp.Path()) / relative;
        fs::create_directories(path.parent_path());
        const bool existed = fs::exists(path);
        const auto before = existed ? fs::last_write_time(path) : fs::file_time_type{};
        ASSERT_TRUE(FileSystem::WriteTextAtomic(path.string(), text));
        if (existed) fs::last_write_time(path, before + std::chrono::seconds(1));
    }

    std::string FirstObjectName(const std::string& scene) {
        Scene* loaded = world.Scenes().LoadScene(scene);
        if (!loaded) return "";
        GameObject* object = world.FindObjectByName("Before") ? world.FindObjectByName("Before")
                                                              : world.FindObjectByName("After");
        return object ? object->Name() : "";
    }

    TestSupport::TempFolder temp;
    World world;
    ContentWatcher* watcher = nullptr;
    int restarts = 0;
};

TEST_F(ContentWatcherTest, TheFirstLookOnlyRecordsAndUnchangedFilesReloadNothing) {
    EXPECT_FALSE(watcher->Poll(world));
    EXPECT_EQ(restarts, 0);
    EXPECT_EQ(FirstObjectName("Small"), "Before");
}

TEST_F(ContentWatcherTest, AChangedSceneIsWhatTheNextLoadBuilds) {
    Write("Scenes/Small.json", R"({"objects": [{"name": "After"}]})");
    EXPECT_TRUE(watcher->Poll(world));
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(FirstObjectName("Small"), "After");
}

TEST_F(ContentWatcherTest, AChangedTemplateIsBuiltAfresh) {
    GameObject* before = world.Templates().Get("Crate");
    ASSERT_NE(before, nullptr);
    Write("Templates/Props/Crate.json", R"({"name": "Crate", "children": [{"name": "Hinge"}]})");
    world.Frame(1.0f / 60.0f);  // the watcher looks at the end of a frame
    EXPECT_EQ(restarts, 1);
    GameObject* after = world.Templates().Get("Crate");
    ASSERT_NE(after, nullptr);
    ASSERT_EQ(after->GetTransform()->ChildCount(), 1u);
    EXPECT_EQ(after->GetTransform()->GetChild(0)->GetGameObject()->Name(), "Hinge");
    // What was built before stays valid for whoever still holds it.
    EXPECT_EQ(before->GetTransform()->GetChild(0)->GetGameObject()->Name(), "Lid");
}

// A file that no longer parses says where and why; the game keeps what it had and does not restart.
TEST_F(ContentWatcherTest, ABrokenFileIsLoggedAndTheOldContentStays) {
    struct Case {
        const char* file;
        const char* text;
        const char* said;
    };
    const Case cases[] = {
        {"Scenes/Small.json", "{\"objects\": [\n  {\"name\": }\n]}", "Scenes/Small.json does not parse"},
        {"Scenes/Small.json", "[1, 2]", "Scenes/Small.json is not a JSON object"},
        {"Templates/Props/Crate.json", "{\"name\": \"Crate\",", "Templates/Props/Crate.json does not parse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TestSupport::LogCapture log;
        Write(c.file, c.text);
        EXPECT_FALSE(watcher->Poll(world));
        EXPECT_TRUE(log.Contains(c.said, LogKind::Error));
        EXPECT_TRUE(log.Contains("keeps its old content", LogKind::Error));
    }
    EXPECT_EQ(restarts, 0);
    TestSupport::LogCapture log;
    Write("Scenes/Small.json", "{\"objects\": [\n  {\"name\": }\n]}");
    watcher->Poll(world);
    EXPECT_TRUE(log.Contains("at line 2, column", LogKind::Error));  // where the value is missing
    EXPECT_EQ(FirstObjectName("Small"), "Before");
    ASSERT_NE(world.Templates().Get("Crate"), nullptr);
}

// An asset is read again into the object the game already holds: whoever points at it sees the change.
TEST_F(ContentWatcherTest, AChangedAssetIsReadIntoTheAssetTheGameHolds) {
    Write("Programming/Assets/Materials/Paint.json",
          R"({"type": "Material", "color": {"r": 1, "g": 0, "b": 0}})");
    watcher->Poll(world);  // a new file: read when the game looks for it
    auto* paint = world.Assets().Find<Material>("Paint");
    ASSERT_NE(paint, nullptr);
    EXPECT_FLOAT_EQ(paint->color.g, 0.0f);
    Write("Programming/Assets/Materials/Paint.json",
          R"({"type": "Material", "color": {"r": 1, "g": 0.5, "b": 0}})");
    EXPECT_TRUE(watcher->Poll(world));
    EXPECT_EQ(world.Assets().Find<Material>("Paint"), paint);
    EXPECT_FLOAT_EQ(paint->color.g, 0.5f);
}

TEST_F(ContentWatcherTest, AnEmptiedFileIsTakenAsHalfWrittenAndReadOnceWritten) {
    TestSupport::LogCapture log;
    Write("Scenes/Small.json", "");
    EXPECT_FALSE(watcher->Poll(world));
    EXPECT_EQ(log.Count(LogKind::Error), 0u);
    Write("Scenes/Small.json", R"({"objects": [{"name": "After"}]})");
    EXPECT_TRUE(watcher->Poll(world));
    EXPECT_EQ(FirstObjectName("Small"), "After");
}

}  // namespace
