// Where this build's hosts keep the game's saves and find the executable.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/PlatformBackend.h"
#include "platform/services/TempFolder.h"
#include "support/LogCapture.h"
#include "support/ScopedEnvironment.h"

using namespace Platform;

namespace {

namespace fs = std::filesystem;

TEST(BuildHost, TheHeadlessHostKeepsSavesInTheBuildsDataFolder) {
    TestSupport::TempFolder temp;
    // Pointing the variable at a temporary folder keeps the test out of the user's real data. It
    // is declared after the folder, so it is destroyed first.
    TestSupport::ScopedEnvironment xdg("XDG_DATA_HOME", temp.Path().c_str());
    EXPECT_EQ(BuildDataFolder(), temp / "gangrun");
    HeadlessBackend host;
    EXPECT_EQ(host.PersistentDataPath(), temp / "gangrun");
    EXPECT_TRUE(fs::is_directory(temp / "gangrun"));  // made for the saves to come

    HeadlessBackend::Settings settings;
    // A path given in the settings wins over the environment and is used as it stands, without
    // "gangrun" added.
    settings.dataPath = temp / "given";
    EXPECT_EQ(HeadlessBackend(settings).PersistentDataPath(), temp / "given");
}

TEST(BuildHost, WithoutAHomeTheDataFolderIsTheWorkingFoldersAndSaysSo) {
    // Both variables have to be missing, since either one would keep the warning from being
    // logged.
    TestSupport::ScopedEnvironment xdg("XDG_DATA_HOME", nullptr);
    TestSupport::ScopedEnvironment home("HOME", nullptr);
    TestSupport::LogCapture log;
    // The result is a relative path, so it is resolved against the working directory.
    EXPECT_EQ(BuildDataFolder(), "gangrun-data");
    EXPECT_TRUE(log.Contains("neither XDG_DATA_HOME nor HOME is set", LogKind::Warning));
}

TEST(BuildHost, TheExecutableFolderExists) {
    const std::string dir = ExecutableFolder(nullptr);
    // Stops here on an empty result, so that it is not reported as a missing directory.
    ASSERT_FALSE(dir.empty());
    EXPECT_TRUE(fs::is_directory(dir));
}

}  // namespace
