/*
 * Drives PlayerData through loading, saving, resetting and coin operations, with storage and
 * analytics replaced by in-memory services that the tests can read and make fail. A test usually
 * puts a text where the save belongs, loads it, then looks at the record, the log and the stored
 * files. Loading ends with a usable record in each of these cases, and a save that could not be
 * read, or was only partly read, is kept under a ".bad" name. The tests that depend on real files,
 * for the data folder and for a FIFO, use FileStorage on a temporary folder instead.
 */
#include <cfloat>
#include <cstdint>
#include <functional>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "data/local/PlayerData.h"
#include "platform/FileSystem.h"
#include "platform/World.h"
#include "platform/services/MemoryStorage.h"
#include "platform/services/Services.h"
#include "platform/services/Storage.h"
#include "platform/services/TempFolder.h"
#include "support/LogCapture.h"

using namespace Corvane::Data::Local;
using Platform::AnalyticsEvent;
using Platform::LogKind;
using TestSupport::LogCapture;

namespace {

// The exact text of a default GameData: key order, the "0.0" form of a float and the absence of
// spaces all count. A new field, a changed default or a reordered record has to be reflected here,
// since several tests compare the whole save with it.
const char* const kNewPlayerLine = R"({"m_CurrentLevelIndex":0,"HighScore":0.0,)"
                                   R"("m_Settings":{"m_IsSoundOn":true,"m_IsHapticOn":true,"IsHatOn":false},)"
                                   R"("m_Currencies":{"m_Coin":{"m_Value":0,"m_MaxValue":0}},)"
                                   R"("m_InGameCurrencies":{"m_Coin":{"m_Value":0,"m_MaxValue":0}},)"
                                   R"("m_IncrementalData":{"m_Data":[]},)"
                                   R"("m_ShopData":{"m_Items":[],"m_Equipped":[],"m_ShownHints":[]}})";

class PlayerDataTest : public ::testing::Test {
protected:
    // The raw pointers are taken before the unique_ptrs are moved into the service set. After the
    // move the local pointers are null, and the members are the tests' way to reach the services.
    PlayerDataTest() {
        auto storage = std::make_unique<Platform::MemoryStorage>();
        auto analytics = std::make_unique<Platform::RecordingAnalytics>();
        this->storage = storage.get();
        this->analytics = analytics.get();
        services = std::make_unique<Platform::ScopedServices>(
            Platform::ServiceSet{.storage = std::move(storage), .analytics = std::move(analytics)});
    }

    std::string SavePath() const { return storage->PathOf("data.json"); }
    void WriteSave(const std::string& text) { storage->files[SavePath()] = text; }
    // at() throws when there is no save, so a missing file fails the test, where operator[] would
    // quietly add an empty entry and spoil later checks on the files.
    const std::string& SavedText() const { return storage->files.at(SavePath()); }

    // Declared ahead of the services and the player, so it is built before them and destroyed
    // after them.
    Platform::World world;  // the game's logger looks for its on-screen label in the running world
    std::unique_ptr<Platform::ScopedServices> services;
    // Neither pointer owns anything: both objects belong to the service set and are valid only as
    // long as it is.
    Platform::MemoryStorage* storage = nullptr;
    Platform::RecordingAnalytics* analytics = nullptr;
    PlayerData player;
};

// Differs from a new record in every group except the shop, so a load that should start over but
// leaves old values behind is noticed. 12.5 has an exact binary form, which lets the records be
// compared with == after a trip through text.
GameData SampleRecord() {
    GameData data;
    data.m_CurrentLevelIndex = 7;
    data.HighScore = 12.5f;
    data.m_Settings.m_IsSoundOn = false;
    data.m_Settings.IsHatOn = true;
    data.m_Currencies.m_Coin.m_Value = 9000000000LL;  // beyond 32 bits
    data.m_Currencies.m_Coin.m_MaxValue = 3;
    data.m_InGameCurrencies.m_Coin.m_Value = 42;
    // An upgrade at level 0 is listed on purpose: it must survive the round trip as an entry and
    // not be dropped as if it were a default.
    data.m_IncrementalData.m_Data = {{"Power", 2}, {"Fire Rate", 0}, {"Income", 5}};
    return data;
}

}  // namespace

TEST_F(PlayerDataTest, FirstRunStartsFreshAndTheFirstSaveWritesTheNewPlayerLine) {
    LogCapture log;
    // Filled with other values first, so that equality with GameData() proves LoadData replaced
    // the record and did not merely leave a new one untouched.
    player.m_Data = SampleRecord();
    player.LoadData();
    EXPECT_EQ(player.m_Data, GameData());
    EXPECT_TRUE(log.Contains("[PlayerData]  Player Data Can't Load. New Data Created"));
    EXPECT_TRUE(storage->files.empty());  // nothing is written by loading

    EXPECT_TRUE(player.SaveData());
    EXPECT_EQ(SavedText(), kNewPlayerLine);
    EXPECT_TRUE(log.Contains("[PlayerData]  Player Data Saved " + SavePath()));
}

TEST_F(PlayerDataTest, SavedRecordLoadsBackEqual) {
    player.m_Data = SampleRecord();
    ASSERT_TRUE(player.SaveData());
    // The save is one line of text, with no line break even at its end.
    EXPECT_EQ(SavedText().find('\n'), std::string::npos);

    // A second object starts from its own new record, so whatever it holds afterwards can only
    // have come from the stored text.
    PlayerData other;
    LogCapture log;
    other.LoadData();
    EXPECT_EQ(other.m_Data, SampleRecord());
    EXPECT_TRUE(log.Contains("[PlayerData]  Player Data Loaded " + SavePath()));
    EXPECT_EQ(log.Count(LogKind::Warning), 0u);
}

TEST_F(PlayerDataTest, MissingKeysKeepNewRecordValuesAndUnknownKeysAreDropped) {
    // m_Coin gives m_Value but not m_MaxValue, and whole groups are absent. Neither a missing key
    // nor an unknown one counts as a repair, hence no warnings; the unknown one is lost at the
    // next save.
    WriteSave(R"({"m_CurrentLevelIndex":4,"m_Currencies":{"m_Coin":{"m_Value":250}},"m_Unknown":{"x":1}})");
    LogCapture log;
    player.LoadData();
    EXPECT_EQ(log.Count(LogKind::Warning), 0u);
    EXPECT_EQ(player.m_Data.m_CurrentLevelIndex, 4);
    EXPECT_EQ(player.m_Data.m_Currencies.m_Coin.m_Value, 250);
    EXPECT_TRUE(player.m_Data.m_Settings.m_IsSoundOn);
    EXPECT_TRUE(player.m_Data.m_Settings.m_IsHapticOn);
    EXPECT_FALSE(player.m_Data.m_Settings.IsHatOn);

    ASSERT_TRUE(player.SaveData());
    EXPECT_EQ(SavedText().find("m_Unknown"), std::string::npos);
}

TEST_F(PlayerDataTest, AValueOfTheWrongTypeKeepsItsDefaultWithAWarning) {
    // The bad field comes first, and HighScore after it must still be read: one wrong value costs
    // only its own field, not the rest of the record.
    WriteSave(R"({"m_CurrentLevelIndex":"three","HighScore":5.5})");
    LogCapture log;
    player.LoadData();
    EXPECT_EQ(player.m_Data.m_CurrentLevelIndex, 0);
    EXPECT_FLOAT_EQ(player.m_Data.HighScore, 5.5f);
    EXPECT_TRUE(log.Contains("m_CurrentLevelIndex", LogKind::Warning));
}

TEST_F(PlayerDataTest, NegativeLevelIndexIsBroughtBackToTheFirstLevel) {
    // -3 is a valid integer, so reading the type succeeds and a separate range check has to bring
    // it to 0. The warning names both the field and the refused value.
    WriteSave(R"({"m_CurrentLevelIndex":-3})");
    LogCapture log;
    player.LoadData();
    EXPECT_EQ(player.m_Data.m_CurrentLevelIndex, 0);
    EXPECT_TRUE(log.Contains("m_CurrentLevelIndex -3", LogKind::Warning));
}

TEST_F(PlayerDataTest, EmptyFileGivesANewRecordWithoutKeepingItAside) {
    // An empty or blank file counts as a save with nothing in it: the log reports it as loaded,
    // not as failed, and there is no content worth a ".bad" copy.
    for (const char* text : {"", "  \n"}) {
        WriteSave(text);
        player.m_Data = SampleRecord();
        LogCapture log;
        player.LoadData();
        EXPECT_EQ(player.m_Data, GameData());
        EXPECT_TRUE(log.Contains("[PlayerData]  Player Data Loaded " + SavePath()));
        EXPECT_FALSE(storage->Exists(SavePath() + ".bad"));
    }
}

TEST_F(PlayerDataTest, UnreadableSaveIsKeptAsideBeforeStartingOver) {
    // A text cut off in the middle, three valid JSON values that are not objects, and bytes that
    // are not valid UTF-8. Parsing alone is therefore not enough; the top level must be an object.
    const char* broken[] = {R"({"m_CurrentLevelIndex":12,"m_Curr)", "[1,2,3]", "17", "null", "\xff\xfe{"};
    for (const char* text : broken) {
        // The copy from the previous round must go, or this round's would be stored as ".bad.1"
        // and the checks on ".bad" would see the older text.
        storage->files.clear();
        WriteSave(text);
        player.m_Data = SampleRecord();
        LogCapture log;
        player.LoadData();
        EXPECT_EQ(player.m_Data, GameData()) << text;
        EXPECT_TRUE(log.Contains("[PlayerData]  Player Data Can't Load. New Data Created")) << text;
        EXPECT_TRUE(log.Contains("kept aside as " + SavePath() + ".bad", LogKind::Error)) << text;
        // The broken save is moved, not copied: its own path is free afterwards.
        EXPECT_FALSE(storage->Exists(SavePath()));
        ASSERT_TRUE(storage->Exists(SavePath() + ".bad"));
        EXPECT_EQ(storage->files.at(SavePath() + ".bad"), text);

        // The next save starts a new file and leaves the kept copy alone.
        ASSERT_TRUE(player.SaveData());
        EXPECT_EQ(SavedText(), kNewPlayerLine);
        EXPECT_EQ(storage->files.at(SavePath() + ".bad"), text);
    }
}

// The second broken save finds ".bad" taken and gets the next free name, ".bad.1".
TEST_F(PlayerDataTest, EarlierKeptCopiesAreNotOverwritten) {
    WriteSave("{first");
    player.LoadData();
    WriteSave("{second");
    player.LoadData();
    EXPECT_EQ(storage->files.at(SavePath() + ".bad"), "{first");
    EXPECT_EQ(storage->files.at(SavePath() + ".bad.1"), "{second");
}

TEST_F(PlayerDataTest, WhenRenamingFailsACopyIsKept) {
    // Keeping aside falls back to writing a copy of the text under the ".bad" name when the rename
    // is refused.
    storage->failRenames = true;
    WriteSave("{broken");
    player.LoadData();
    EXPECT_EQ(storage->files.at(SavePath() + ".bad"), "{broken");
}

TEST_F(PlayerDataTest, WhenNothingCanBeKeptAsideTheLogSaysSo) {
    storage->failRenames = true;
    // With renames and writes both failing, neither way of keeping the text is left. The player
    // still gets a new record, and the log has an error about the loss.
    storage->failWrites = true;
    WriteSave("{broken");
    LogCapture log;
    player.LoadData();
    EXPECT_EQ(player.m_Data, GameData());
    EXPECT_TRUE(log.Contains("could not be kept aside", LogKind::Error));
}

TEST_F(PlayerDataTest, FailedSaveIsReportedAndKeepsThePreviousFile) {
    player.m_Data = SampleRecord();
    ASSERT_TRUE(player.SaveData());
    // Copied by value, because SavedText() returns a reference into the storage and would follow
    // any change the failed save made.
    const std::string previous = SavedText();

    storage->failWrites = true;
    // The record now differs from the stored one, so a save that got through despite the failure
    // would show in the text.
    player.m_Data.m_CurrentLevelIndex = 99;
    LogCapture log;
    EXPECT_FALSE(player.SaveData());
    EXPECT_TRUE(log.Contains("[PlayerData]  Player Data Can't Save " + SavePath(), LogKind::Error));
    EXPECT_FALSE(log.Contains("Player Data Saved"));
    EXPECT_EQ(SavedText(), previous);

    // The next save, once the disk accepts it again, writes the current record.
    storage->failWrites = false;
    EXPECT_TRUE(player.SaveData());
    EXPECT_NE(SavedText().find("\"m_CurrentLevelIndex\":99"), std::string::npos);
}

TEST_F(PlayerDataTest, ResetWritesTheNewPlayerFileAtOnce) {
    player.m_Data = SampleRecord();
    ASSERT_TRUE(player.SaveData());
    // There is no SaveData call here: ResetData itself replaces the record and writes it.
    player.ResetData();
    EXPECT_EQ(player.m_Data, GameData());
    EXPECT_EQ(SavedText(), kNewPlayerLine);
}

// The steps share one player, so each row builds on the balances left by the one before. From 250
// saved and 0 in the level: +10 and -4 leave 6 in the level; 250 + 5000000000 = 5000000250 saved;
// minus 5000000300 gives -50; adding the level's 6 gives -44.
TEST_F(PlayerDataTest, CoinOperationsChangeOneBalanceAndReportTheSavedOne) {
    struct Step {
        void (*apply)(PlayerData&);
        const char* currency;
        // Signed as the event reports it: a decrease of 4 is sent as -4.
        int64_t amount;
        int64_t savedAfter;
        // The balance collected in the level. SaveInGameCurrencies adds it to the saved coins
        // without clearing it, so it still reads 6 after the last step.
        int64_t inLevelAfter;
        const char* source;
    };
    const Step steps[] = {
        {[](PlayerData& p) { p.IncreaseInGameCoin(10, "Collectable"); }, "ingame_coin", 10, 250, 10,
         "Collectable"},
        {[](PlayerData& p) { p.DecreaseInGameCoin(4, "debug_console"); }, "ingame_coin", -4, 250, 6,
         "debug_console"},
        {[](PlayerData& p) { p.IncreaseCoin(5000000000LL, "debug_console"); }, "coin", 5000000000LL,
         5000000250LL, 6, "debug_console"},
        // Nothing checks the balance: callers test affordability first.
        {[](PlayerData& p) { p.DecreaseCoin(5000000300LL, "incremental_Power_payout"); }, "coin",
         -5000000300LL, -50, 6, "incremental_Power_payout"},
        {[](PlayerData& p) { p.SaveInGameCurrencies(); }, "coin", 6, -44, 6, "ingame_coin_save"},
    };
    // Events count levels from 1, so index 2 is reported as level 3.
    player.m_Data.m_CurrentLevelIndex = 2;
    player.m_Data.m_Currencies.m_Coin.m_Value = 250;
    for (const Step& step : steps) {
        // Cleared for each step, so that the size check proves one event per operation.
        analytics->events.clear();
        step.apply(player);
        ASSERT_EQ(analytics->events.size(), 1u) << step.source;
        const AnalyticsEvent& event = analytics->events[0];
        EXPECT_EQ(event.kind, Platform::AnalyticsEventKind::Transaction);
        EXPECT_EQ(event.currency, step.currency);
        EXPECT_EQ(event.level, 3);
        EXPECT_EQ(event.amount, step.amount) << step.source;
        // The event carries the saved balance even when the operation changed the in-level coins:
        // the first step reports 250, not 10.
        EXPECT_EQ(event.balance, step.savedAfter) << step.source;
        EXPECT_EQ(event.source, step.source);
        EXPECT_EQ(player.m_Data.m_Currencies.m_Coin.m_Value, step.savedAfter) << step.source;
        EXPECT_EQ(player.m_Data.m_InGameCurrencies.m_Coin.m_Value, step.inLevelAfter) << step.source;
    }
    // No coin operation writes the file.
    EXPECT_TRUE(storage->files.empty());
}

TEST_F(PlayerDataTest, CreateInGameCurrenciesStartsTheLevelAtZero) {
    player.m_Data.m_InGameCurrencies.m_Coin.m_Value = 33;
    // m_MaxValue is set too, to show that the whole currency is replaced and not just its value.
    // Starting a level is no transaction, so no event is expected.
    player.m_Data.m_InGameCurrencies.m_Coin.m_MaxValue = 33;
    player.CreateInGameCurrencies();
    EXPECT_EQ(player.m_Data.m_InGameCurrencies.m_Coin, Currency());
    EXPECT_TRUE(analytics->events.empty());
}

TEST(GameData, CloneIsDeepAndPrettyValueFollowsTheBalance) {
    GameData original = SampleRecord();
    std::unique_ptr<Corvane::Core::Data::Local::LocalData> copy = original.Clone();
    // Clone returns a pointer to the base class; the cast succeeds only if the copy really is a
    // GameData and was not cut down to its base.
    auto* cloned = dynamic_cast<GameData*>(copy.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(*cloned, original);
    // Changing an element inside the copied list shows that the list is duplicated, not shared
    // with the original.
    cloned->m_IncrementalData.m_Data[0].m_LevelIndex = 9;
    cloned->m_Currencies.m_Coin.m_Value = 1;
    EXPECT_EQ(original.m_IncrementalData.m_Data[0].m_LevelIndex, 2);
    EXPECT_EQ(original.m_Currencies.m_Coin.m_Value, 9000000000LL);

    EXPECT_EQ(original.m_Currencies.GetGroupTitle(), "Currency");
    EXPECT_EQ(original.m_InGameCurrencies.GetGroupTitle(), "In Game Currency");
    EXPECT_EQ(original.m_Currencies.m_Coin.GetGroupTitle(), "Coin");

    // The text is worked out from m_Value at each call: 1500 reads "1.5K", and after the change to
    // 20 the same object reads "20".
    Currency coin;
    coin.m_Value = 1500;
    EXPECT_EQ(coin.m_PrettyValue(), "1.5K");
    coin.m_Value = 20;
    EXPECT_EQ(coin.m_PrettyValue(), "20");
}

TEST(PlayerDataFiles, SavesToTheDataFolderOnDisk) {
    Platform::World world;
    TestSupport::TempFolder temp;
    // The test never creates the "gangrun" folder itself; it has to exist by the time the save is
    // written.
    Platform::ScopedServices services({.storage = std::make_unique<Platform::FileStorage>(temp / "gangrun")});
    PlayerData player;
    player.m_Data = SampleRecord();
    ASSERT_TRUE(player.SaveData());
    EXPECT_EQ(player.DataPath(), temp / "gangrun/data.json");
    // No temporary file may remain beside the save once it has succeeded.
    EXPECT_TRUE(Platform::FileSystem::ListFiles(temp / "gangrun", ".tmp", false).empty());

    PlayerData other;
    other.LoadData();
    EXPECT_EQ(other.m_Data, SampleRecord());
}

TEST_F(PlayerDataTest, AFileThatNeededRepairsIsKeptAsItWasBeforeTheFirstSaveOverIt) {
    // Coins as a text, the high score as a list, one bad element among the upgrade records.
    const std::string original =
        R"({"m_CurrentLevelIndex":6,"HighScore":[1],"m_Currencies":{"m_Coin":{"m_Value":"5"}},)"
        R"("m_IncrementalData":{"m_Data":[{"m_Id":"Power","m_LevelIndex":3},7,{"m_Id":"Income","m_LevelIndex":2}]}})";
    // Three values need repair: the text "5" for the coins, the list for HighScore, and the 7 at
    // index 1 of m_Data. The entries around the 7 close up, so Power and Income stay in order.
    WriteSave(original);
    LogCapture log;
    player.LoadData();
    EXPECT_EQ(player.m_Data.m_CurrentLevelIndex, 6);
    EXPECT_EQ(player.m_Data.m_IncrementalData.m_Data,
              (std::vector<IncrementalProperty>{{"Power", 3}, {"Income", 2}}));
    EXPECT_TRUE(log.Contains("list element 1 is an integer that does not fit; left out", LogKind::Warning));
    // The outer value is a list, so a complaint about the list's type would mislead; the message
    // has to name the element.
    EXPECT_FALSE(log.Contains("expected a list, got a list"));
    EXPECT_TRUE(log.Contains("loaded with 3 repair(s)", LogKind::Warning));
    EXPECT_FALSE(storage->Exists(SavePath() + ".bad"));  // loading writes nothing

    // The original is copied aside only now, because this is the write that would destroy it.
    // PlayerData must therefore remember from the load that the file on disk still holds
    // unrepaired text.
    ASSERT_TRUE(player.SaveData());
    ASSERT_TRUE(storage->Exists(SavePath() + ".bad"));
    EXPECT_EQ(storage->files.at(SavePath() + ".bad"), original);
    EXPECT_TRUE(log.Contains("kept aside as " + SavePath() + ".bad; repaired: ", LogKind::Warning));
    EXPECT_TRUE(log.Contains("field 'm_Value': expected an integer, got a text \"5\"", LogKind::Warning));
    EXPECT_NE(SavedText().find(
                  R"("m_Data":[{"m_Id":"Power","m_LevelIndex":3},{"m_Id":"Income","m_LevelIndex":2}])"),
              std::string::npos);

    // Later saves write over the repaired record only: one copy is enough.
    ASSERT_TRUE(player.SaveData());
    EXPECT_FALSE(storage->Exists(SavePath() + ".bad.1"));
}

// The order is fixed: first the copy, then the overwrite. If the copy fails, SaveData returns
// false and leaves the original in place, and a later call tries both again.
TEST_F(PlayerDataTest, WhenTheRepairedOriginalCannotBeKeptTheSaveWaits) {
    WriteSave(R"({"m_CurrentLevelIndex":"six"})");
    player.LoadData();
    storage->failWrites = true;
    LogCapture log;
    EXPECT_FALSE(player.SaveData());
    EXPECT_EQ(SavedText(), R"({"m_CurrentLevelIndex":"six"})");
    EXPECT_TRUE(log.Contains("cannot be kept aside", LogKind::Error));
    storage->failWrites = false;
    ASSERT_TRUE(player.SaveData());
    EXPECT_EQ(storage->files.at(SavePath() + ".bad"), R"({"m_CurrentLevelIndex":"six"})");
}

TEST_F(PlayerDataTest, NumbersAtTheEdgesStopAtTheirLimitsInsteadOfWrapping) {
    struct Case {
        const char* save;
        std::function<bool(const GameData&)> holds;
    };
    // The first two go past the 64-bit range: INT64_MAX + 1 and -1e300. 2147483648 is INT32_MAX +
    // 1. 1e308 fits a double but not a float, so it becomes FLT_MAX. A negative high score goes to
    // 0. Wrapping would instead turn a huge balance into a negative one.
    const Case cases[] = {
        {R"({"m_Currencies":{"m_Coin":{"m_Value":9223372036854775808}}})",
         [](const GameData& d) { return d.m_Currencies.m_Coin.m_Value == INT64_MAX; }},
        {R"({"m_Currencies":{"m_Coin":{"m_Value":-1e300}}})",
         [](const GameData& d) { return d.m_Currencies.m_Coin.m_Value == INT64_MIN; }},
        {R"({"m_CurrentLevelIndex":2147483648})",
         [](const GameData& d) { return d.m_CurrentLevelIndex == INT32_MAX; }},
        {R"({"HighScore":1e308})", [](const GameData& d) { return d.HighScore == FLT_MAX; }},
        {R"({"HighScore":-4})", [](const GameData& d) { return d.HighScore == 0.0f; }},
    };
    for (const Case& c : cases) {
        // Each case's first save leaves a ".bad" copy of the repaired original, so the files are
        // emptied between cases.
        storage->files.clear();
        WriteSave(c.save);
        LogCapture log;
        player.LoadData();
        EXPECT_TRUE(c.holds(player.m_Data)) << c.save;
        EXPECT_TRUE(log.Contains("loaded with 1 repair(s)", LogKind::Warning)) << c.save;
        // What is written reads back the same.
        ASSERT_TRUE(player.SaveData());
        // The limits themselves must survive being written and read, FLT_MAX included, or a
        // repaired save would change again at the next start.
        PlayerData other;
        other.LoadData();
        EXPECT_EQ(other.m_Data, player.m_Data) << c.save;
    }
}

TEST_F(PlayerDataTest, CoinBalancesStopAtTheSixtyFourBitLimits) {
    // Signed overflow is undefined in C++, so the sum has to be checked before it is made. 10 more
    // would pass the limit by 5, and the balance stops at INT64_MAX.
    player.m_Data.m_Currencies.m_Coin.m_Value = INT64_MAX - 5;
    LogCapture log;
    player.IncreaseCoin(10, "debug_console");
    EXPECT_EQ(player.m_Data.m_Currencies.m_Coin.m_Value, INT64_MAX);
    EXPECT_TRUE(log.Contains("64-bit limit", LogKind::Warning));
    // INT64_MIN + 1 minus INT64_MAX lies far below the range, so the lower limit holds in the same
    // way.
    player.m_Data.m_Currencies.m_Coin.m_Value = INT64_MIN + 1;
    player.DecreaseCoin(INT64_MAX, "debug_console");
    EXPECT_EQ(player.m_Data.m_Currencies.m_Coin.m_Value, INT64_MIN);
    player.m_Data.m_InGameCurrencies.m_Coin.m_Value = INT64_MAX;
    player.IncreaseInGameCoin(INT32_MAX, "Collectable");
    EXPECT_EQ(player.m_Data.m_InGameCurrencies.m_Coin.m_Value, INT64_MAX);
    // Both balances are at the maximum here, the largest sum the transfer can meet.
    player.m_Data.m_Currencies.m_Coin.m_Value = INT64_MAX;
    player.SaveInGameCurrencies();
    EXPECT_EQ(player.m_Data.m_Currencies.m_Coin.m_Value, INT64_MAX);
}

TEST_F(PlayerDataTest, ASaveNestedPastTheLimitIsKeptAsideAsBroken) {
    // The brackets are balanced, so the text is well-formed JSON and only its depth is refused. A
    // parser that recurses per level without a limit could run out of stack on it.
    const std::string deep = R"({"m_Settings":)" + std::string(90000, '[') + std::string(90000, ']') + "}";
    WriteSave(deep);
    LogCapture log;
    player.LoadData();
    EXPECT_EQ(player.m_Data, GameData());
    EXPECT_TRUE(log.Contains("nests deeper than 256 levels", LogKind::Error));
    EXPECT_EQ(storage->files.at(SavePath() + ".bad"), deep);
}

TEST_F(PlayerDataTest, OnceTenCopiesAreKeptTheOldestIsReplaced) {
    // There are ten names, ".bad" and ".bad.1" to ".bad.9". Rounds 0 to 9 fill them; rounds 10 and
    // 11 each drop the oldest and move the others down one name. So ".bad" ends with text 2 and
    // ".bad.9" with text 11.
    for (int i = 0; i < 12; ++i) {
        WriteSave("{broken " + std::to_string(i));
        player.LoadData();
    }
    // The copies stay in the order they were made: the first two are gone.
    EXPECT_EQ(storage->files.at(SavePath() + ".bad"), "{broken 2");
    for (int i = 1; i < 10; ++i)
        EXPECT_EQ(storage->files.at(SavePath() + ".bad." + std::to_string(i)),
                  "{broken " + std::to_string(i + 2));
    // Only the copies remain: the last broken save was moved aside too, leaving no data.json.
    EXPECT_EQ(storage->files.size(), 10u);
}

TEST(PlayerDataFile, ASaveThatIsNotARegularFileIsRefusedAtOnce) {
    TestSupport::TempFolder folder;
    // Needs a real folder, because the in-memory storage holds only texts and has no file types.
    // Nobody writes to this FIFO, so the file's type has to be checked before it is opened.
    ASSERT_EQ(::mkfifo((folder / "data.json").c_str(), 0600), 0);
    Platform::ScopedServices services(
        Platform::ServiceSet{.storage = std::make_unique<Platform::FileStorage>(folder.Path())});
    Platform::World world;
    PlayerData player;
    LogCapture log;
    player.LoadData();  // would block for ever on opening the FIFO
    EXPECT_EQ(player.m_Data, GameData());
    EXPECT_TRUE(log.Contains("is not a regular file", LogKind::Error));
    // The next save replaces it with a real file.
    ASSERT_TRUE(player.SaveData());
    EXPECT_TRUE(Platform::FileSystem::IsRegularFile(folder / "data.json"));
}
