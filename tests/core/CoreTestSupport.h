#pragma once
// Shared pieces of the core library tests: a world with one active scene run by a headless host at a
// fixed frame time with a seeded generator, and a scratch content folder that a test fills with
// files before the world first looks at it.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/FileSystem.h"
#include "platform/HeadlessHost.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/World.h"

namespace CoreTest {

constexpr float kFrame = 1.0f / 60.0f;

// A content folder of its own per test, removed afterwards.
class ScratchContent {
public:
    ScratchContent() {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("gr_core_") + test->test_suite_name() + "_" + test->name();
        for (char& c : name)
            if (c == '/') c = '_';
        m_Root = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(m_Root);
        std::filesystem::create_directories(m_Root);
    }
    ~ScratchContent() {
        std::error_code ignored;
        std::filesystem::remove_all(m_Root, ignored);
    }
    ScratchContent(const ScratchContent&) = delete;
    ScratchContent& operator=(const ScratchContent&) = delete;

    std::string Root() const { return m_Root.string(); }
    // Writes `text` to the file at `relative` (folders are created as needed).
    void Write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path path = m_Root / relative;
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(Platform::FileSystem::WriteTextAtomic(path.string(), text)) << path;
    }
    void WriteAsset(const std::string& relative, const std::string& text) const {
        Write("Programming/Assets/" + relative, text);
    }

private:
    std::filesystem::path m_Root;
};

class CoreFixture : public testing::Test {
protected:
    CoreFixture() : host(world, kFrame) {
        Platform::Random::Seed(1234);
        mainScene = world.Scenes().CreateScene("Main");
    }

    // Frames until the game clock has advanced by at least `seconds`.
    void RunSeconds(float seconds) { host.RunFrames(static_cast<int64_t>(seconds / kFrame + 0.5f)); }

    Platform::World world;
    Platform::HeadlessHost host;
    Platform::Scene* mainScene = nullptr;
};

}  // namespace CoreTest
