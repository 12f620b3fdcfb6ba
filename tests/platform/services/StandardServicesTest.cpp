/*
 * Checks how the standard set of services is wired to paths. With only a data folder given, the
 * storage, the configuration and the analytics log all use that folder, while explicit file paths
 * override the last two. The services are used through the global access points, as a game would
 * use them.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "platform/FileSystem.h"
#include "platform/services/StandardServices.h"
#include "platform/services/TempFolder.h"

using namespace Platform;

TEST(StandardServices, EverythingLivesInTheDataFolderUnlessGivenElsewhere) {
    TestSupport::TempFolder temp;
    const std::string folder = temp / "data";
    // The folder must exist first, because an output stream does not create missing folders.
    FileSystem::CreateDirectories(folder);
    std::ofstream(folder + "/remote_config.json") << R"({"LevelOrder": {"m_LevelList": ["L1"]}})";

    ScopedServices services(MakeStandardServices({.dataDir = folder}));
    EXPECT_EQ(Services::GetStorage().PersistentDataPath(), folder);
    EXPECT_EQ(Services::GetRemoteConfig().GetValue("LevelOrder", ""), R"({"m_LevelList":["L1"]})");
    Services::GetAnalytics().LevelStarted(1);
    std::string text;
    // Read while the services are still installed, so the line must already be on disk without a
    // shutdown.
    ASSERT_TRUE(FileSystem::ReadText(folder + "/analytics.jsonl", text));
    EXPECT_EQ(text, "{\"event\":\"level_started\",\"level\":1}\n");
}

TEST(StandardServices, GivenFilesWin) {
    TestSupport::TempFolder temp;
    // The value is a JSON string holding JSON, so the text served is the inner object with its
    // escapes undone.
    std::ofstream(temp / "tuning.json") << R"({"Parameters": "{\"m_SavePeriod\":5}"})";
    ScopedServices services(MakeStandardServices({.dataDir = temp / "data",
                                                  .remoteConfigPath = temp / "tuning.json",
                                                  .analyticsPath = temp / "a.jsonl"}));
    EXPECT_EQ(Services::GetRemoteConfig().GetValue("Parameters", ""), R"({"m_SavePeriod":5})");
    Services::GetAnalytics().LevelFailed(2);
    EXPECT_TRUE(FileSystem::Exists(temp / "a.jsonl"));
    EXPECT_FALSE(FileSystem::Exists(temp / "data/analytics.jsonl"));
}
