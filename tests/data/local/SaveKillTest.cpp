// A process killed at any moment while it saves leaves a save that reads, holding the last or the one
// before; what the cut-short write leaves behind is cleared at the next start.
#include <csignal>
#include <cstdlib>
#include <random>
#include <string>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data/local/PlayerData.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/services/Services.h"
#include "platform/services/Storage.h"
#include "platform/services/TempFolder.h"
#include "support/LogCapture.h"

using Corvane::Data::Local::PlayerData;

namespace {

// The child: from the level the folder holds, saves the next one again and again, and after each save
// reports the level saved on the pipe.
[[noreturn]] void SaveForEver(const std::string& folder, int report) {
    Platform::Log::SetEchoToStderr(false);
    Platform::ScopedServices services(
        Platform::ServiceSet{.storage = std::make_unique<Platform::FileStorage>(folder)});
    Platform::World world;
    PlayerData player;
    player.LoadData();
    for (;;) {
        ++player.m_Data.m_CurrentLevelIndex;
        player.m_Data.m_Currencies.m_Coin.m_Value = int64_t{1000} * player.m_Data.m_CurrentLevelIndex;
        if (!player.SaveData()) _exit(3);
        const int32_t saved = player.m_Data.m_CurrentLevelIndex;
        if (::write(report, &saved, sizeof saved) != sizeof saved) _exit(4);
    }
}

TEST(SaveKill, AKilledSaveLeavesTheLastOrThePreviousSaveReadable) {
    TestSupport::TempFolder folder;
    std::mt19937 random(20261226);
    std::uniform_int_distribution<int> delay(0, 20000);  // microseconds: a start and a few saves
    int32_t lastReported = 0;
    int leftovers = 0;
    constexpr int kKills = 200;
    for (int kill = 0; kill < kKills; ++kill) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            SaveForEver(folder.Path(), pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        ::usleep(static_cast<useconds_t>(delay(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with " << WEXITSTATUS(status);
        int32_t saved = 0;
        while (::read(pipeEnds[0], &saved, sizeof saved) == sizeof saved)
            lastReported = saved;
        ::close(pipeEnds[0]);
        if (Platform::FileSystem::Exists(folder / "data.json.tmp")) ++leftovers;

        // The next start: the save reads without a repair, and holds the last reported level or the
        // one saved after it but killed before it was reported.
        Platform::ScopedServices services(
            Platform::ServiceSet{.storage = std::make_unique<Platform::FileStorage>(folder.Path())});
        Platform::World world;
        TestSupport::LogCapture log;
        PlayerData player;
        player.LoadData();
        const int32_t level = player.m_Data.m_CurrentLevelIndex;
        ASSERT_TRUE(level == lastReported || level == lastReported + 1)
            << "kill " << kill << ": level " << level << ", last reported " << lastReported;
        ASSERT_EQ(player.m_Data.m_Currencies.m_Coin.m_Value, int64_t{1000} * level);
        ASSERT_EQ(log.Count(Platform::LogKind::Warning) + log.Count(Platform::LogKind::Error), 0u) << kill;
        EXPECT_FALSE(Platform::FileSystem::Exists(folder / "data.json.tmp"));
        EXPECT_FALSE(Platform::FileSystem::Exists(folder / "data.json.bad"));
        lastReported = level;
    }
    // The children did get to save: the kills fell across many saves, some in the middle of one.
    EXPECT_GT(lastReported, kKills / 2);
    std::printf("[   INFO   ] %d saves over %d kills; %d kills left a temporary file\n", lastReported, kKills,
                leftovers);
}

}  // namespace
