// Upgrade purchases against the remote tables and the saved levels: restoring at start-up, buying,
// the rebuilt save list, the callback and the log lines.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "economy/EconomyTestWorld.h"
#include "economy/IncrementalManager.h"
#include "flow/GameManager.h"
#include "platform/Json.h"
#include "platform/Signal.h"
#include "support/LogCapture.h"

using Corvane::IncrementalIdle::IncrementalManager;
using Corvane::IncrementalIdle::IncrementalProperty;
using Corvane::IncrementalIdle::IncrementalValue;
using EconomyTest::MakeProperty;
using Platform::AnalyticsEventKind;
using Platform::LogKind;
using TestSupport::LogCapture;
using SavedLevel = Corvane::Data::Local::IncrementalProperty;
using SavedLevels = std::vector<SavedLevel>;

namespace {

// Three levels of power, two of fire rate, and an income table of a single level.
std::vector<IncrementalProperty> StandardTables() {
    // A row's price is what it costs to reach that row from the one before. Power therefore asks
    // 100 for index 1 and 250 for index 2, or 350 for the whole climb, and the tests' coin
    // balances are chosen against these prices.
    return {MakeProperty("Power", {{0, 1.0f}, {100, 2.0f}, {250, 3.0f}}),
            MakeProperty("Fire Rate", {{0, 0.5f}, {80, 0.75f}}), MakeProperty("Income", {{0, 1.0f}})};
}

// Fills the remote tables and adds the manager, but leaves Init to the tests. That lets a test
// arrange saved records, remote indexes and coins first, since Init reads what is there at the
// moment it is called.
class IncrementalManagerTest : public EconomyTest::EconomyWorld {
protected:
    IncrementalManagerTest() {
        // The base constructor has already created the remote asset, so its list can be filled
        // here, before the manager exists.
        remote->m_IncrementalData.m_List = StandardTables();
        // The object's name matters: the manager's error lines begin with it, as in "[Upgrades]
        // Property Not Found (Speed)".
        manager = world->CreateObject("Upgrades")->AddComponent<IncrementalManager>();
    }

    // The reference points into the remote vector. Adding a property or assigning a new list can
    // leave it dangling, so look the property up again after such a change.
    IncrementalProperty& Remote(const std::string& id) {
        for (IncrementalProperty& property : remote->m_IncrementalData.m_List)
            if (property.m_Id == id) return property;
        // A function that returns a reference cannot use a fatal assertion, so the failure is
        // recorded and the test goes on. The static object gives the caller something valid to
        // read or write.
        ADD_FAILURE() << "no remote property " << id;
        static IncrementalProperty none;
        return none;
    }
    // Goes through the player record at each call, so it still finds the right list after m_Data
    // has been replaced as a whole.
    SavedLevels& Saved() { return player->m_Data.m_IncrementalData.m_Data; }
    int64_t& Coins() { return player->m_Data.m_Currencies.m_Coin.m_Value; }
    size_t Transactions() const { return analytics->OfKind(AnalyticsEventKind::Transaction).size(); }

    // Counts callbacks while the test runs.
    Platform::ScopedConnection CountUpgrades(int& count) {
        // The listener holds the counter by reference, so the counter must outlive the connection.
        // Callers declare it first, which makes it the last of the two to be destroyed.
        return Platform::ScopedConnection(
            manager->onPropertyUpgraded,
            manager->onPropertyUpgraded.Connect(
                [&count](const std::string&, const IncrementalValue&) { ++count; }));
    }

    // Belongs to the world and dies with it. A test that resets the world has to add a manager of
    // its own and leave this pointer alone.
    IncrementalManager* manager = nullptr;
};

// Compares the whole line as well as its kind, so a wrong prefix or id fails the test. Contains
// serves where only a part of the text is fixed, such as a quoted id in a warning.
bool HasLine(const LogCapture& log, const std::string& text, LogKind kind) {
    for (const auto& line : log.lines)
        if (line.text == text && line.kind == kind) return true;
    return false;
}

}  // namespace

// --- Restoring the levels ----------------------------------------------------------------------

TEST_F(IncrementalManagerTest, FirstStartWithAnEmptySaveListStartsEveryPropertyAtItsFirstLevel) {
    // Indexes that came with the remote record do not survive a first start.
    Remote("Power").m_CurrentValueIndex = 2;
    Remote("Fire Rate").m_CurrentValueIndex = 1;

    manager->Init();

    // Init fills the empty list with one record for each remote property. Comparing vectors checks
    // the order too, which is that of the remote tables.
    EXPECT_EQ(Saved(), (SavedLevels{{"Power", 0}, {"Fire Rate", 0}, {"Income", 0}}));
    for (const auto& property : remote->m_IncrementalData.m_List)
        EXPECT_EQ(property.m_CurrentValueIndex, 0) << property.m_Id;
}

// The records stand in another order than the tables. Matching by position would give Power level
// 1 and Fire Rate level 2, the reverse of what is expected below.
TEST_F(IncrementalManagerTest, SavedLevelsAreRestoredByIdAndTheListIsLeftAsItWas) {
    // The standard Income table has a single row. The second one makes index 1 a valid level, so
    // keeping it has nothing to do with clamping.
    Remote("Income").m_Values.push_back({30, 1.5f});
    Remote("Income").m_CurrentValueIndex = 1;  // named by no record: keeps this
    Saved() = {{"Fire Rate", 1}, {"Power", 2}};

    LogCapture log;
    manager->Init();

    EXPECT_EQ(Remote("Power").m_CurrentValueIndex, 2);
    EXPECT_EQ(Remote("Fire Rate").m_CurrentValueIndex, 1);
    EXPECT_EQ(Remote("Income").m_CurrentValueIndex, 1);
    // Income still has no record: with a list that is not empty, Init only reads it. Missing
    // properties are added by the rebuild after a purchase.
    EXPECT_EQ(Saved(), (SavedLevels{{"Fire Rate", 1}, {"Power", 2}}));
    EXPECT_EQ(log.Count(LogKind::Warning) + log.Count(LogKind::Error), 0u);
}

// Records are applied in list order, each over the one before, so Power goes to 2 and then to 1. A
// search that stopped at the first match would leave it at 2.
TEST_F(IncrementalManagerTest, OfTwoRecordsWithOneIdTheLaterWins) {
    Saved() = {{"Power", 2}, {"Power", 1}};
    manager->Init();
    EXPECT_EQ(Remote("Power").m_CurrentValueIndex, 1);
}

TEST_F(IncrementalManagerTest, SavedRecordOfAnUnknownIdIsIgnoredAtStartAndKeptThroughPurchases) {
    Saved() = {{"Speed", 4}, {"Power", 1}};
    LogCapture log;
    manager->Init();
    EXPECT_EQ(Remote("Power").m_CurrentValueIndex, 1);
    EXPECT_EQ(log.Count(LogKind::Error), 0u);
    EXPECT_EQ(Saved(), (SavedLevels{{"Speed", 4}, {"Power", 1}}));

    // A refused purchase rebuilds nothing.
    Coins() = 10;
    // The next Fire Rate level costs 80, so 10 coins are refused before the list is touched.
    EXPECT_FALSE(manager->IncrementValue("Fire Rate"));
    EXPECT_EQ(Saved(), (SavedLevels{{"Speed", 4}, {"Power", 1}}));

    Coins() = 80;
    // The rebuild writes the remote properties first, in table order, and then the saved records
    // that no remote property matches. Speed therefore moves from the front to the end but keeps
    // level 4.
    EXPECT_TRUE(manager->IncrementValue("Fire Rate"));
    // The remote list may bring the upgrade back later: its saved level must still be there.
    EXPECT_EQ(Saved(), (SavedLevels{{"Power", 1}, {"Fire Rate", 1}, {"Income", 0}, {"Speed", 4}}));
    // Five rows make index 4 the last valid one, so the saved level fits without clamping. The
    // property arrives at index 0, and only the second Init can bring it to 4.
    remote->m_IncrementalData.m_List.push_back(
        MakeProperty("Speed", {{0, 1.0f}, {10, 2.0f}, {20, 3.0f}, {30, 4.0f}, {40, 5.0f}}, 0));
    manager->Init();
    EXPECT_EQ(Remote("Speed").m_CurrentValueIndex, 4);
}

TEST_F(IncrementalManagerTest, PropertyAddedRemotelyKeepsItsIndexAndIsSavedAtTheNextPurchaseOfAnyProperty) {
    remote->m_IncrementalData.m_List.push_back(MakeProperty("Speed", {{0, 1.0f}, {10, 2.0f}, {20, 3.0f}}, 1));
    Saved() = {{"Power", 0}, {"Fire Rate", 0}, {"Income", 0}};

    manager->Init();
    EXPECT_EQ(Remote("Speed").m_CurrentValueIndex, 1);
    // Init uses the index that came with Speed but adds no record for it, so the list still has
    // its three entries.
    EXPECT_EQ(Saved().size(), 3u);

    Coins() = 100;
    ASSERT_TRUE(manager->IncrementValue("Power"));
    // Buying Power rebuilds the whole list from the current remote indexes, which is how Speed
    // gets its first record, at the level 1 it arrived with.
    EXPECT_EQ(Saved(), (SavedLevels{{"Power", 1}, {"Fire Rate", 0}, {"Income", 0}, {"Speed", 1}}));
}

TEST_F(IncrementalManagerTest, SavedIndexOutsideItsTableIsClampedWithAWarning) {
    // The remote tables may have become shorter since the save; a negative index is a damaged file.
    Saved() = {{"Power", 7}, {"Fire Rate", -3}, {"Income", 0}};

    LogCapture log;
    manager->Init();

    // Power has three rows, so 7 becomes 2, the last index. The -3 of Fire Rate becomes 0. Income
    // is in range and adds no warning, which leaves two.
    EXPECT_EQ(Remote("Power").m_CurrentValueIndex, 2);
    EXPECT_EQ(Remote("Fire Rate").m_CurrentValueIndex, 0);
    EXPECT_EQ(Remote("Income").m_CurrentValueIndex, 0);
    EXPECT_EQ(log.Count(LogKind::Warning), 2u);
    EXPECT_TRUE(log.Contains("\"Power\"", LogKind::Warning));
    EXPECT_TRUE(log.Contains("\"Fire Rate\"", LogKind::Warning));
    ASSERT_NE(Remote("Power").GetCurrentValue(), nullptr);
    EXPECT_EQ(Remote("Power").GetCurrentValue()->m_Value, 3.0f);

    // The clamped level is the top of its table.
    Coins() = 1000;
    // Index 2 has no row after it, so the coins are not even considered.
    EXPECT_FALSE(manager->IncrementValue("Power"));
    EXPECT_TRUE(HasLine(log, "Max Level (Power)", LogKind::Info));
    EXPECT_EQ(Coins(), 1000);
}

// An empty table has no last index to clamp to. The level falls back to 0, which names no row
// either, so a purchase must cope with a property that has neither a current nor a next value.
TEST_F(IncrementalManagerTest, PropertyWithAnEmptyTableCannotBeBoughtAndDoesNotCrash) {
    remote->m_IncrementalData.m_List.push_back(MakeProperty("Speed", {}));
    Saved() = {{"Speed", 2}};
    LogCapture log;
    manager->Init();
    EXPECT_EQ(Remote("Speed").m_CurrentValueIndex, 0);
    EXPECT_TRUE(log.Contains("\"Speed\"", LogKind::Warning));

    Coins() = 1000;
    EXPECT_FALSE(manager->IncrementValue("Speed"));
    EXPECT_TRUE(HasLine(log, "Max Level (Speed)", LogKind::Info));
    EXPECT_EQ(Coins(), 1000);
}

// --- Buying ------------------------------------------------------------------------------------

TEST_F(IncrementalManagerTest, PurchaseSpendsTheCostOfTheLevelReachedAndReportsIt) {
    // The level index counts from zero and the reported level from one, so 4 shows up as 5 in the
    // transaction.
    player->m_Data.m_CurrentLevelIndex = 4;
    manager->Init();
    Coins() = 400;

    // The first purchase takes 100 and leaves 300, the second takes 250 and leaves 50. Each
    // transaction carries the balance after its own payment, with the amount negative because
    // coins are spent.
    ASSERT_TRUE(manager->IncrementValue("Power"));
    ASSERT_TRUE(manager->IncrementValue("Power"));

    EXPECT_EQ(Remote("Power").m_CurrentValueIndex, 2);
    EXPECT_EQ(Coins(), 50);
    const auto spends = analytics->OfKind(AnalyticsEventKind::Transaction);
    // Must be fatal, because the lines below index into the list.
    ASSERT_EQ(spends.size(), 2u);
    EXPECT_EQ(spends[0].currency, "coin");
    EXPECT_EQ(spends[0].level, 5);
    EXPECT_EQ(spends[0].amount, -100);
    EXPECT_EQ(spends[0].balance, 300);
    EXPECT_EQ(spends[0].source, "incremental_Power_payout");
    EXPECT_EQ(spends[1].amount, -250);
    EXPECT_EQ(spends[1].balance, 50);
    EXPECT_EQ(Saved(), (SavedLevels{{"Power", 2}, {"Fire Rate", 0}, {"Income", 0}}));
}

TEST_F(IncrementalManagerTest, BalanceIsComparedWithTheCostExactlyAsWholeCoins) {
    struct Case {
        int64_t cost;
        int64_t balance;
        bool bought;
    };
    // Costs beyond 32 bits check that nothing on the way narrows the numbers.
    const Case cases[] = {{100, 100, true},
                          {100, 99, false},
                          {100, 101, true},
                          {0, 0, true},
                          {3000000000, 3000000000, true},
                          {3000000000, 2999999999, false},
                          {4294967396, 100, false}};
    // The last cost is 4294967296 + 100, so cut to 32 bits it would read as 100 and the purchase
    // would wrongly succeed. The pair 3000000000 and 2999999999 does the same for float, which
    // cannot tell the two apart.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cost) + " against " + std::to_string(c.balance));
        remote->m_IncrementalData.m_List = {MakeProperty("Power", {{0, 1.0f}, {c.cost, 2.0f}})};
        // Without this, the level bought in one case would be restored in the next. Power would
        // then start at the top of its two rows and answer "Max Level" whatever the balance.
        Saved().clear();
        manager->Init();
        Coins() = c.balance;
        // The recorder lives as long as the test, so it is emptied to make the count below that of
        // one case.
        analytics->events.clear();
        int upgrades = 0;
        const Platform::ScopedConnection counting = CountUpgrades(upgrades);
        LogCapture log;

        EXPECT_EQ(manager->IncrementValue("Power"), c.bought);

        EXPECT_EQ(Coins(), c.bought ? c.balance - c.cost : c.balance);
        EXPECT_EQ(Remote("Power").m_CurrentValueIndex, c.bought ? 1 : 0);
        EXPECT_EQ(upgrades, c.bought ? 1 : 0);
        // The case with a cost of zero is an ordinary purchase too: it raises the callback and
        // records a transaction although no coins move.
        EXPECT_EQ(Transactions(), c.bought ? 1u : 0u);
        EXPECT_EQ(HasLine(log, "Insufficient Coin (Power)", LogKind::Info), !c.bought);
    }
}

TEST_F(IncrementalManagerTest, RefusedPurchaseForTooFewCoinsChangesNothing) {
    Saved() = {{"Power", 1}};
    manager->Init();
    // One coin short of the 250 that leads from index 1 to index 2.
    Coins() = 249;
    int upgrades = 0;
    const Platform::ScopedConnection counting = CountUpgrades(upgrades);
    LogCapture log;

    EXPECT_FALSE(manager->IncrementValue("Power"));

    EXPECT_TRUE(HasLine(log, "Insufficient Coin (Power)", LogKind::Info));
    EXPECT_EQ(log.Count(LogKind::Warning) + log.Count(LogKind::Error), 0u);
    EXPECT_EQ(Coins(), 249);
    EXPECT_EQ(Remote("Power").m_CurrentValueIndex, 1);
    // The save began with Power alone. A rebuild would have added Fire Rate and Income, so the
    // single record shows that none took place.
    EXPECT_EQ(Saved(), (SavedLevels{{"Power", 1}}));
    EXPECT_EQ(upgrades, 0);
    EXPECT_EQ(Transactions(), 0u);
}

TEST_F(IncrementalManagerTest, TableOfOneLevelStartsAndStaysAtItsTop) {
    manager->Init();
    // Holding this reference is fine here because the remote list does not change for the rest of
    // the test.
    const IncrementalProperty& income = Remote("Income");
    EXPECT_EQ(income.m_CurrentValueIndex, 0);
    EXPECT_EQ(income.GetNextValue(), nullptr);

    // Even without a coin the answer is the maximum, not the price.
    for (int64_t balance : {int64_t{0}, int64_t{1000000}}) {
        Coins() = balance;
        int upgrades = 0;
        const Platform::ScopedConnection counting = CountUpgrades(upgrades);
        LogCapture log;
        EXPECT_FALSE(manager->IncrementValue("Income"));
        EXPECT_TRUE(HasLine(log, "Max Level (Income)", LogKind::Info));
        EXPECT_FALSE(log.Contains("Insufficient Coin"));
        // The property's own maximum message belongs to direct calls, not to purchases.
        EXPECT_FALSE(log.Contains("Value has reached max value"));
        EXPECT_EQ(Coins(), balance);
        EXPECT_EQ(income.m_CurrentValueIndex, 0);
        EXPECT_EQ(upgrades, 0);
    }
    EXPECT_EQ(Transactions(), 0u);

    // Advancing the property directly reports its maximum under its own id.
    LogCapture log;
    // This goes past the manager, so no coins are involved. The property puts its own id in
    // brackets, where the manager's lines have the object name or no prefix at all.
    EXPECT_FALSE(manager->GetProperty("Income")->IncrementValue());
    EXPECT_TRUE(HasLine(log, "[Income] Value has reached max value", LogKind::Info));
}

TEST_F(IncrementalManagerTest, PurchaseAtTheTopOfALongerTableIsRefusedAsMaxLevel) {
    Saved() = {{"Fire Rate", 1}};
    manager->Init();
    Coins() = 1000;
    LogCapture log;
    EXPECT_FALSE(manager->IncrementValue("Fire Rate"));
    EXPECT_TRUE(HasLine(log, "Max Level (Fire Rate)", LogKind::Info));
    EXPECT_EQ(Coins(), 1000);
    // A refusal at the top rebuilds nothing either, so Power and Income stay out of the list.
    EXPECT_EQ(Saved(), (SavedLevels{{"Fire Rate", 1}}));
}

TEST_F(IncrementalManagerTest, UnknownIdIsReportedWithTheManagersObjectNameAndChangesNothing) {
    manager->Init();
    // A copy, because Saved returns a reference and would otherwise be compared with itself.
    const SavedLevels before = Saved();
    Coins() = 1000;
    int upgrades = 0;
    const Platform::ScopedConnection counting = CountUpgrades(upgrades);
    LogCapture log;

    // Ids are compared exactly: letter case matters.
    EXPECT_EQ(manager->GetProperty("power"), nullptr);
    EXPECT_TRUE(HasLine(log, "[Upgrades] Property Not Found (power)", LogKind::Error));

    // The lookup comes before the price, so an unknown id ends the purchase with coins, list and
    // listeners untouched.
    EXPECT_FALSE(manager->IncrementValue("Speed"));
    EXPECT_TRUE(HasLine(log, "[Upgrades] Property Not Found (Speed)", LogKind::Error));
    EXPECT_EQ(Coins(), 1000);
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(upgrades, 0);
    EXPECT_EQ(Transactions(), 0u);
}

TEST_F(IncrementalManagerTest, GetPropertyReturnsTheFirstRemotePropertyWithTheId) {
    remote->m_IncrementalData.m_List.push_back(MakeProperty("Power", {{0, 9.0f}}));
    IncrementalProperty* power = manager->GetProperty("Power");
    // Comparing addresses shows two things: the earlier of the two Power entries is chosen, and
    // the caller gets the record in the list itself, not a copy.
    EXPECT_EQ(power, &remote->m_IncrementalData.m_List[0]);
}

TEST_F(IncrementalManagerTest, CallbackIsRaisedOnceAfterTheNewLevelAndTheRebuiltListAreInPlace) {
    manager->Init();
    Coins() = 150;

    // Holds copies of the state as the listener finds it. Checking after the purchase has returned
    // could not show whether the callback came too early.
    struct Seen {
        std::string id;
        IncrementalValue value;
        int32_t index;
        SavedLevels saved;
        int64_t coins;
    };
    std::vector<Seen> seen;
    const Platform::ScopedConnection listening(
        manager->onPropertyUpgraded,
        manager->onPropertyUpgraded.Connect([&](const std::string& id, const IncrementalValue& value) {
            const IncrementalProperty* property = IncrementalManager::Instance()->GetProperty(id);
            // An index of -1 marks a property that was not found, so it cannot pass for a real
            // level.
            seen.push_back({id, value, property ? property->m_CurrentValueIndex : -1,
                            IncrementalManager::m_PlayerPropertyData(), Coins()});
        }));

    ASSERT_TRUE(manager->IncrementValue("Power"));

    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].id, "Power");
    // The value handed over is the row just reached, not the one left behind.
    EXPECT_EQ(seen[0].value, (IncrementalValue{100, 2.0f}));
    EXPECT_EQ(seen[0].index, 1);
    EXPECT_EQ(seen[0].saved, (SavedLevels{{"Power", 1}, {"Fire Rate", 0}, {"Income", 0}}));
    EXPECT_EQ(seen[0].coins, 50);
}

TEST_F(IncrementalManagerTest, ListenerThatBuysAgainLeavesTheOtherListenersTheLevelOfTheirPurchase) {
    manager->Init();
    Coins() = 1000;
    std::vector<std::pair<std::string, float>> seenBySecond;
    bool boughtAgain = false;
    const Platform::ScopedConnection first(
        manager->onPropertyUpgraded,
        manager->onPropertyUpgraded.Connect([&](const std::string& id, const IncrementalValue&) {
            if (id == "Power" && !boughtAgain) {
                // Set before the nested purchase, because that purchase calls this same listener
                // again. A third attempt would find Power at its top and fail the expectation.
                boughtAgain = true;
                EXPECT_TRUE(IncrementalManager::Instance()->IncrementValue("Power"));
            }
        }));
    const Platform::ScopedConnection second(
        manager->onPropertyUpgraded,
        manager->onPropertyUpgraded.Connect([&](const std::string& id, const IncrementalValue& value) {
            seenBySecond.emplace_back(id, value.m_Value);
        }));

    // The outer purchase takes 100 and reaches 2.0, then the nested one takes 250 and reaches 3.0,
    // leaving 650. When the outer delivery goes on to the second listener it must still carry 2.0,
    // although the property already stands at index 2.
    ASSERT_TRUE(manager->IncrementValue("Power"));

    // The nested purchase is delivered first, from inside the first listener.
    EXPECT_EQ(seenBySecond, (std::vector<std::pair<std::string, float>>{{"Power", 3.0f}, {"Power", 2.0f}}));
    EXPECT_EQ(Remote("Power").m_CurrentValueIndex, 2);
    EXPECT_EQ(Coins(), 650);
}

TEST_F(IncrementalManagerTest, PurchaseWritesNothingToDiskAndTheNextSaveHoldsTheNewLevels) {
    manager->Init();
    Coins() = 80;
    ASSERT_TRUE(manager->IncrementValue("Fire Rate"));
    // A purchase changes the player record in memory only. Writing it out is left to whoever calls
    // SaveData.
    EXPECT_EQ(storage->writeCount, 0);

    ASSERT_TRUE(player->SaveData());
    const std::string& text = storage->files.at(player->DataPath());
    // Looks for a fragment, so other fields of the save may change freely. The key names, their
    // order and the order of the records are fixed by it.
    EXPECT_NE(text.find(R"("m_IncrementalData":{"m_Data":[{"m_Id":"Power","m_LevelIndex":0},)"
                        R"({"m_Id":"Fire Rate","m_LevelIndex":1},{"m_Id":"Income","m_LevelIndex":0}]})"),
              std::string::npos)
        << text;
}

TEST_F(IncrementalManagerTest, ListsAreReachedAtTheMomentOfUse) {
    manager->Init();
    // The remote load and the save load replace the records the manager works on.
    remote->m_IncrementalData.m_List = {MakeProperty("Power", {{0, 5.0f}, {1, 6.0f}})};
    // This also wipes the coins and the saved levels, so the balance has to be set afterwards.
    player->m_Data = Corvane::Data::Local::GameData();
    Coins() = 1;
    ASSERT_TRUE(manager->IncrementValue("Power"));
    EXPECT_EQ(IncrementalManager::m_IncrementalProperties()[0].m_CurrentValueIndex, 1);
    EXPECT_EQ(Saved(), (SavedLevels{{"Power", 1}}));

    // The setters replace the list inside the record itself and do not check it against the
    // tables: Income is stored at 3 although the remote list holds only Power.
    IncrementalManager::set_m_PlayerPropertyData({{"Income", 3}});
    EXPECT_EQ(Saved(), (SavedLevels{{"Income", 3}}));
    IncrementalManager::set_m_IncrementalProperties(StandardTables());
    EXPECT_EQ(remote->m_IncrementalData.m_List.size(), 3u);
}

TEST_F(IncrementalManagerTest, WithoutThePlayerAndRemoteRecordsNothingIsBoughtAndNothingCrashes) {
    // A world of its own without the two assets.
    host.reset();
    // The host was built on the world, so it goes first, as in the base destructor. From here on
    // the fixture's manager, player and remote pointers dangle, and with them Saved, Coins and
    // Remote.
    world.reset();
    world = std::make_unique<Platform::World>();
    world->Scenes().CreateScene("Main");
    host = std::make_unique<Platform::HeadlessHost>(*world, kFrame);
    auto* bare = world->CreateObject("Upgrades")->AddComponent<IncrementalManager>();
    LogCapture log;
    bare->Init();
    // Called directly as well, since the refused purchase below never gets as far as the rebuild.
    bare->UpdatePlayerData();
    EXPECT_TRUE(IncrementalManager::m_IncrementalProperties().empty());
    EXPECT_FALSE(bare->IncrementValue("Power"));
    EXPECT_TRUE(HasLine(log, "[Upgrades] Property Not Found (Power)", LogKind::Error));
}

// --- Start-up ----------------------------------------------------------------------------------

TEST_F(IncrementalManagerTest, StartUpRestoresTheSavedLevelsIntoTheRemoteTables) {
    // Both the save and the remote value must be in place before the GameManager is added, because
    // its start-up reads them.
    storage->files[player->DataPath()] =
        R"({"m_Currencies":{"m_Coin":{"m_Value":300}},)"
        R"("m_IncrementalData":{"m_Data":[{"m_Id":"Power","m_LevelIndex":2},{"m_Id":"Income","m_LevelIndex":9}]}})";
    remoteConfig->Set(
        "Incremental",
        R"({"m_List":[{"m_Id":"Power","m_Values":[{"m_Cost":0,"m_Value":1},{"m_Cost":100,"m_Value":2},)"
        R"({"m_Cost":250,"m_Value":3},{"m_Cost":300,"m_Value":4}]},)"
        R"({"m_Id":"Income","m_Values":[{"m_Cost":0,"m_Value":1},{"m_Cost":30,"m_Value":1.5}]}]})");
    world->Scenes().RegisterScene("UIScene", Platform::Json::parse(R"({"objects":[]})"));
    world->CreateObject("GameManager")->AddComponent<Corvane::Managers::GameManager>();

    LogCapture log;
    // No test code calls Init here, so the level can only come from start-up. Remote is called
    // anew at each check because loading replaces the list, and a reference kept from before would
    // dangle.
    ASSERT_TRUE(host->RunUntil([&] { return Remote("Power").m_CurrentValueIndex == 2; }, 40));

    EXPECT_EQ(remote->m_IncrementalData.m_List.size(), 2u);  // the remote table, not the asset's
    // The saved 9 lies outside the two rows of the loaded table and is clamped to 1, with the
    // warning checked next.
    EXPECT_EQ(Remote("Income").m_CurrentValueIndex, 1);
    EXPECT_TRUE(log.Contains("\"Income\"", LogKind::Warning));

    // The fourth Power row costs exactly the 300 coins in the save. In the asset's own table index
    // 2 is already the top, so this purchase also proves that the loaded table is in use.
    ASSERT_TRUE(manager->IncrementValue("Power"));
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Saved(), (SavedLevels{{"Power", 3}, {"Income", 1}}));
}
