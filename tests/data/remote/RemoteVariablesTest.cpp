/*
 * Feeds RemoteVariables with made-up remote config texts and checks what it ends up running with.
 * Initialize takes the text for each key into m_OutPuts, reads it over the matching local record,
 * and brings unusable values back into range with a warning. When a key has no remote text, the
 * local record is written out in its place. Each test starts from the same local asset, whose
 * values differ from both the defaults and the remote texts, so the source of a result can be told
 * from its value.
 */
#include <memory>

#include <gtest/gtest.h>

#include "data/remote/RemoteVariables.h"
#include "platform/Json.h"
#include "platform/World.h"
#include "platform/services/Services.h"
#include "support/LogCapture.h"

using namespace Corvane::Data::Remote;
using Corvane::IncrementalIdle::IncrementalProperty;
using Corvane::IncrementalIdle::IncrementalValue;
using Platform::LogKind;
using TestSupport::LogCapture;

namespace {

// The cost and value limits and the curves keep their defaults; the tests set only the id, the
// steps and the current index.
IncrementalProperty Upgrade(const std::string& id, std::vector<IncrementalValue> values, int32_t index = 0) {
    IncrementalProperty property;
    property.m_Id = id;
    property.m_Values = std::move(values);
    property.m_CurrentValueIndex = index;
    return property;
}

// The asset as content sets it up: local values that differ from a new record's.
void FillLocalAsset(RemoteVariables& remote) {
    remote.m_Parameters.m_SavePeriod = 45.0f;
    remote.m_Parameters.m_StartLoopLevel = 2;
    remote.m_Parameters.m_InterstitialCooldown = 35.0f;
    remote.m_Parameters.m_CharacterStopAction = false;
    remote.m_Parameters.PowerRequarementsForLevelUp = {0, 10, 25};
    remote.m_IncrementalData.m_List = {Upgrade("Power", {{0, 1.0f}, {100, 2.0f}, {250, 3.5f}}),
                                       Upgrade("Fire Rate", {{0, 0.5f}, {80, 0.6f}}),
                                       Upgrade("Income", {{0, 1.0f}, {120, 1.25f}})};
    remote.m_LevelOrderData.m_LevelList = {"Level1", "Level2", "Level3"};
    // The entries start with keys only; their texts are filled in when the remote values are
    // taken. They are found by key, so this order has no meaning.
    remote.m_OutPuts = {{"LevelOrder", ""}, {"Parameters", ""}, {"Incremental", ""}};
}

class RemoteVariablesTest : public ::testing::Test {
protected:
    RemoteVariablesTest() { FillLocalAsset(remote); }

    // Assigning a new scope straight over the old one would construct it first and destroy the old
    // one afterwards, and the old scope's restore would then undo the new services.
    void Configure(std::map<std::string, std::string> values) {
        services.reset();  // scopes restore in reverse order: end the previous one first
        services = std::make_unique<Platform::ScopedServices>(Platform::ServiceSet{
            .remoteConfig = std::make_unique<Platform::StaticRemoteConfig>(std::move(values))});
    }

    // A fresh asset with the local values that has taken `json` as its remote parameters.
    std::unique_ptr<RemoteVariables> TakingParameters(const char* json) {
        auto fresh = std::make_unique<RemoteVariables>();
        FillLocalAsset(*fresh);
        // The texts must be in place before Initialize, which is the moment they are taken in.
        Configure({{"Parameters", json}});
        fresh->Initialize();
        return fresh;
    }

    Platform::World world;  // the game's logger looks for its on-screen label in the running world
    // Starts with a remote config that has no values, so a test that never calls Configure sees
    // only the local records.
    std::unique_ptr<Platform::ScopedServices> services = std::make_unique<Platform::ScopedServices>(
        Platform::ServiceSet{.remoteConfig = std::make_unique<Platform::StaticRemoteConfig>()});
    RemoteVariables remote;
};

// Turns a record into its JSON text, which lets the upgrade data be compared as a whole.
std::string Json(const auto& record) {
    return Platform::WriteRecord(record);
}

}  // namespace

TEST_F(RemoteVariablesTest, WithoutRemoteValuesTheLocalValuesStay) {
    // An untouched twin of the asset, serving as the expected result.
    RemoteVariables local;
    FillLocalAsset(local);
    LogCapture log;
    remote.Initialize();
    EXPECT_TRUE(remote.m_IsReady);
    EXPECT_EQ(remote.m_Parameters, local.m_Parameters);
    EXPECT_EQ(Json(remote.m_IncrementalData), Json(local.m_IncrementalData));
    EXPECT_EQ(remote.m_LevelOrderData, local.m_LevelOrderData);
    // With no remote text the output is the local record as JSON, so m_OutPuts shows what is in
    // use either way.
    EXPECT_EQ(remote.GetOutPut("Parameters"), Json(local.m_Parameters));
    EXPECT_EQ(remote.GetOutPut("Incremental"), Json(local.m_IncrementalData));
    EXPECT_EQ(remote.GetOutPut("LevelOrder"), Json(local.m_LevelOrderData));
    EXPECT_EQ(log.Count(LogKind::Warning), 0u);
}

TEST_F(RemoteVariablesTest, ARemoteTextThatLeavesKeysOutGivesThemNewRecordValues) {
    Configure({{"Parameters", R"({"m_SavePeriod":30})"}});
    remote.Initialize();
    Parameters expected;  // a new record, not the asset's values
    expected.m_SavePeriod = 30.0f;
    // The key is absent and a new record's list is empty, so the list is filled with a single
    // threshold of 0.
    expected.PowerRequarementsForLevelUp = {0};  // no thresholds: the first skin for every member
    EXPECT_EQ(remote.m_Parameters, expected);
    // 3 and 20 are the defaults; the local asset had 2 and 35. A remote text replaces the record
    // as a whole and is not merged into the local one.
    EXPECT_EQ(remote.m_Parameters.m_StartLoopLevel, 3);
    EXPECT_FLOAT_EQ(remote.m_Parameters.m_InterstitialCooldown, 20.0f);
    // The output keeps the text just as it was received, without the filled-in defaults.
    EXPECT_EQ(remote.GetOutPut("Parameters"), R"({"m_SavePeriod":30})");
    // The other keys keep the local records.
    EXPECT_EQ(remote.m_LevelOrderData.m_LevelList, (std::vector<std::string>{"Level1", "Level2", "Level3"}));
}

TEST_F(RemoteVariablesTest, RemoteRecordsReplaceTheLocalOnes) {
    Configure({{"Incremental", R"({"m_List":[{"m_Id":"Power","m_CurrentValueIndex":1,
                   "m_Values":[{"m_Cost":0,"m_Value":2.0},{"m_Cost":500,"m_Value":4.0}]}]})"},
               {"LevelOrder", R"({"m_LevelList":["B","A"],"m_Extra":true})"}});
    remote.Initialize();
    // The local asset had three upgrades; the remote list of one replaces them all instead of
    // updating "Power" among them. The unknown m_Extra in the level order is ignored.
    ASSERT_EQ(remote.m_IncrementalData.m_List.size(), 1u);
    const IncrementalProperty& power = remote.m_IncrementalData.m_List[0];
    EXPECT_EQ(power.m_Id, "Power");
    EXPECT_EQ(power.m_CurrentValueIndex, 1);
    EXPECT_EQ(power.m_Values, (std::vector<IncrementalValue>{{0, 2.0f}, {500, 4.0f}}));
    EXPECT_EQ(remote.m_LevelOrderData.m_LevelList, (std::vector<std::string>{"B", "A"}));
}

TEST_F(RemoteVariablesTest, ATextThatIsNotAJsonObjectKeepsTheLocalRecord) {
    // Some of these do not parse at all, while the others are valid JSON of the wrong kind. Both
    // sorts are refused before any field is read.
    const char* texts[] = {"", "{\"m_SavePeriod\":", "[]", "30", "\"text\"", "null"};
    for (const char* text : texts) {
        // A new asset for each text, since Initialize changes it. The fixture's own `remote` is
        // never initialized in this test and stands for the untouched local values.
        RemoteVariables fresh;
        FillLocalAsset(fresh);
        Configure({{"Parameters", text}, {"LevelOrder", text}, {"Incremental", text}});
        LogCapture log;
        fresh.Initialize();
        EXPECT_TRUE(fresh.m_IsReady);
        EXPECT_EQ(fresh.m_Parameters, remote.m_Parameters) << text;
        EXPECT_EQ(fresh.m_LevelOrderData, remote.m_LevelOrderData) << text;
        EXPECT_EQ(Json(fresh.m_IncrementalData), Json(remote.m_IncrementalData)) << text;
        EXPECT_TRUE(log.Contains("\"Parameters\" is not a JSON object", LogKind::Warning)) << text;
        // What was taken stays visible for diagnosis.
        EXPECT_EQ(fresh.GetOutPut("Parameters"), text);
    }
}

TEST_F(RemoteVariablesTest, ParametersTheGameCannotRunWithAreBroughtBackIntoRange) {
    struct Case {
        const char* json;
        int32_t startLoopLevel;
        float savePeriod;
        // Null means that the whole load must pass without any warning.
        const char* warning;
    };
    // A period of 0 or less makes no sense and gives the default 60, while a positive one outside
    // the range goes to the nearer bound: 0.5 becomes 5. 1e39 first becomes the largest float,
    // then 3600. The last row sits exactly on the bounds 5 and 1, which are allowed, and names its
    // thresholds so that they need no filling in.
    const Case cases[] = {
        {R"({"m_StartLoopLevel":0})", 1, 60.0f, "m_StartLoopLevel 0 is below 1"},
        {R"({"m_StartLoopLevel":-4})", 1, 60.0f, "m_StartLoopLevel -4 is below 1"},
        {R"({"m_SavePeriod":-5})", 3, 60.0f, "m_SavePeriod"},
        {R"({"m_SavePeriod":0})", 3, 60.0f, "m_SavePeriod"},
        {R"({"m_SavePeriod":1e39})", 3, 3600.0f, "m_SavePeriod"},  // beyond float: its limit, then the range
        {R"({"m_SavePeriod":0.5})", 3, 5.0f, "m_SavePeriod 0.500000 is outside 5.000000 .. 3600.000000"},
        {R"({"m_SavePeriod":5,"m_StartLoopLevel":1,"PowerRequarementsForLevelUp":[0]})", 1, 5.0f, nullptr},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const auto fresh = TakingParameters(c.json);
        EXPECT_EQ(fresh->m_Parameters.m_StartLoopLevel, c.startLoopLevel) << c.json;
        EXPECT_FLOAT_EQ(fresh->m_Parameters.m_SavePeriod, c.savePeriod) << c.json;
        if (c.warning)
            EXPECT_TRUE(log.Contains(c.warning, LogKind::Warning)) << c.json;
        else
            EXPECT_EQ(log.Count(LogKind::Warning), 0u) << c.json;
    }
}

TEST_F(RemoteVariablesTest, EveryRemoteNumberIsHeldToItsRange) {
    struct Case {
        const char* json;
        const char* warning;
        const char* written;  // the parameter as the taken record writes it
    };
    // Each row gives one parameter and expects the nearest allowed value, such as 240 for a frame
    // target of 100000. The comma at the end of some expected texts matters: without it,
    // "m_TargetFrame":1 would also be found in an uncorrected 100000. m_RateUsCooldown is the last
    // key of the record, so no comma follows it.
    const Case cases[] = {
        {R"({"m_InterstitialCooldown":-1e39})", "m_InterstitialCooldown", R"("m_InterstitialCooldown":0.0)"},
        {R"({"m_BtnCollectShowDelay":1e39})", "m_BtnCollectShowDelay", R"("m_BtnCollectShowDelay":30.0)"},
        {R"({"m_BtnCollectShowDelay":-2})", "m_BtnCollectShowDelay", R"("m_BtnCollectShowDelay":0.0)"},
        {R"({"m_TargetFrame":0})", "m_TargetFrame", R"("m_TargetFrame":1,)"},
        {R"({"m_TargetFrame":100000})", "m_TargetFrame", R"("m_TargetFrame":240,)"},
        {R"({"m_ChanceMeterIndicatorSpeed":0})", "m_ChanceMeterIndicatorSpeed",
         R"("m_ChanceMeterIndicatorSpeed":0.1,)"},
        {R"({"m_InterstitialStartLevel":-3})", "m_InterstitialStartLevel",
         R"("m_InterstitialStartLevel":0,)"},
        {R"({"m_RateUsCooldown":99999})", "m_RateUsCooldown", R"("m_RateUsCooldown":3600.0)"},
        {R"({"m_StartLoopLevel":2147483647})", "m_StartLoopLevel", R"("m_StartLoopLevel":1000000,)"},
        {R"({"PowerRequarementsForLevelUp":[-5,10]})", "PowerRequarementsForLevelUp[0]",
         R"("PowerRequarementsForLevelUp":[0,10])"},
        // A bad element is left out, the others kept; none left gives the first skin.
        {R"({"PowerRequarementsForLevelUp":[0,"x",20]})", "list element 1",
         R"("PowerRequarementsForLevelUp":[0,20])"},
        {R"({"PowerRequarementsForLevelUp":["x"]})", "every member shows the first skin",
         R"("PowerRequarementsForLevelUp":[0])"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // The returned asset is a temporary that lives until the end of this statement, long
        // enough to be written to text; only the string is kept.
        const std::string written = Platform::WriteRecord(TakingParameters(c.json)->m_Parameters);
        EXPECT_NE(written.find(c.written), std::string::npos) << c.json << " gives " << written;
        EXPECT_TRUE(log.Contains(c.warning, LogKind::Warning)) << c.json;
    }
}

TEST_F(RemoteVariablesTest, UpgradeStepsNeverPayForBuyingNorTakeIncomeAway) {
    // Costs are held to 0 .. 1000000000000 and values to 0 .. 10000, so step 0 turns from -50 and
    // -2 into 0 and 0, and step 1 lands on both upper limits. The cost "x" falls back to 0 while
    // its value 1.5 is kept. The last step is in range and stays as it is, even though its value
    // is below the one before.
    Configure({{"Incremental", R"({"m_List":[{"m_Id":"Income","m_Values":[{"m_Cost":-50,"m_Value":-2},
                   {"m_Cost":9223372036854775807,"m_Value":1e30},{"m_Cost":"x","m_Value":1.5},{"m_Cost":60,"m_Value":1.2}]}]})"}});
    LogCapture log;
    remote.Initialize();
    ASSERT_EQ(remote.m_IncrementalData.m_List.size(), 1u);
    EXPECT_EQ(remote.m_IncrementalData.m_List[0].m_Values,
              (std::vector<IncrementalValue>{{0, 0.0f}, {1000000000000, 10000.0f}, {0, 1.5f}, {60, 1.2f}}));
    EXPECT_TRUE(log.Contains("upgrade \"Income\" step 0 m_Cost -50 is outside", LogKind::Warning));
    EXPECT_TRUE(log.Contains("step 0 m_Value", LogKind::Warning));
    EXPECT_TRUE(log.Contains("field 'm_Cost': expected an integer, got a text", LogKind::Warning));
}

TEST_F(RemoteVariablesTest, AnEmptyLevelOrderKeepsTheLocalOrder) {
    Configure({{"LevelOrder", R"({"m_LevelList":[]})"}});
    LogCapture log;
    remote.Initialize();
    EXPECT_EQ(remote.m_LevelOrderData.m_LevelList, (std::vector<std::string>{"Level1", "Level2", "Level3"}));
    EXPECT_TRUE(log.Contains("level order is empty", LogKind::Warning));

    // With no local order either, the order stays empty and the game manager decides.
    RemoteVariables bare;
    // The same empty remote list is still configured, but this asset was never given local levels
    // to fall back on.
    bare.Initialize();
    EXPECT_TRUE(bare.m_LevelOrderData.m_LevelList.empty());
}

TEST_F(RemoteVariablesTest, UnusableUpgradeTablesAreRepaired) {
    // Power has index 7 with two steps, so it goes to 1. Fire Rate has an empty table and a local
    // upgrade of the same id to borrow from. Shield has neither steps nor a local counterpart.
    // Income has a good table but index -1, which goes to 0.
    Configure({{"Incremental", R"({"m_List":[
        {"m_Id":"Power","m_CurrentValueIndex":7,"m_Values":[{"m_Cost":0,"m_Value":1},{"m_Cost":9,"m_Value":2}]},
        {"m_Id":"Fire Rate","m_Values":[]},
        {"m_Id":"Shield","m_CurrentValueIndex":-2},
        {"m_Id":"Income","m_CurrentValueIndex":-1,"m_Values":[{"m_Cost":0,"m_Value":1}]}]})"}});
    LogCapture log;
    remote.Initialize();
    const auto& list = remote.m_IncrementalData.m_List;
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].m_CurrentValueIndex, 1);  // clamped to the last step
    // No steps: the local steps of the same id, else one free step of value 0.
    EXPECT_EQ(list[1].m_Values, (std::vector<IncrementalValue>{{0, 0.5f}, {80, 0.6f}}));
    EXPECT_EQ(list[2].m_Values, (std::vector<IncrementalValue>{{0, 0.0f}}));
    EXPECT_EQ(list[2].m_CurrentValueIndex, 0);
    EXPECT_EQ(list[3].m_CurrentValueIndex, 0);
    // The rule behind these repairs: after Initialize every upgrade has at least one step and an
    // index inside its table, so there is always a current step.
    for (const auto& property : list)
        EXPECT_NE(property.GetCurrentValue(), nullptr) << property.m_Id;
    EXPECT_TRUE(log.Contains("m_CurrentValueIndex 7 is outside its 2 steps; using 1", LogKind::Warning));
    EXPECT_TRUE(log.Contains("\"Fire Rate\" has no steps; using its local steps", LogKind::Warning));
    EXPECT_TRUE(log.Contains("\"Shield\" has no steps", LogKind::Warning));
}

TEST_F(RemoteVariablesTest, AnEmptyUpgradeListKeepsTheLocalList) {
    // An empty list would leave the game without upgrades, so it is treated like a missing text
    // and the three local ones stay.
    Configure({{"Incremental", R"({"m_List":[]})"}});
    remote.Initialize();
    ASSERT_EQ(remote.m_IncrementalData.m_List.size(), 3u);
    EXPECT_EQ(remote.m_IncrementalData.m_List[2].m_Id, "Income");
}

TEST_F(RemoteVariablesTest, MissingOutPutEntriesAreAddedSoRemoteValuesAreNotLost) {
    // The asset lists only one of the three keys. The remote level order must still take effect,
    // which needs an entry to hold its text, so the two absent ones are added with a warning.
    remote.m_OutPuts = {{"Parameters", ""}};
    Configure({{"LevelOrder", R"({"m_LevelList":["Remote"]})"}});
    LogCapture log;
    remote.Initialize();
    EXPECT_EQ(remote.m_LevelOrderData.m_LevelList, (std::vector<std::string>{"Remote"}));
    EXPECT_EQ(remote.m_OutPuts.size(), 3u);
    EXPECT_TRUE(log.Contains("m_OutPuts has no entry for \"LevelOrder\"", LogKind::Warning));
}

TEST_F(RemoteVariablesTest, DataToJsonTakesTheValuesButReadsNothing) {
    Configure({{"Parameters", R"({"m_SavePeriod":30})"}});
    // This is only the first half of what Initialize does: the text reaches m_OutPuts, but the
    // record keeps its local 45 and m_IsReady stays false.
    remote.DataToJson();
    EXPECT_EQ(remote.GetOutPut("Parameters"), R"({"m_SavePeriod":30})");
    EXPECT_FLOAT_EQ(remote.m_Parameters.m_SavePeriod, 45.0f);
    EXPECT_FALSE(remote.m_IsReady);
}

TEST(RemoteOutPuts, FirstEntryOfTheKeyIsUsed) {
    RemoteVariables remote;
    // An unknown key reads as an empty text, so this result cannot be told apart from an entry
    // whose text is empty.
    EXPECT_EQ(remote.GetOutPut("Parameters"), "");
    remote.SetOutput("Parameters", "ignored");  // no entry: nothing happens
    EXPECT_TRUE(remote.m_OutPuts.empty());

    // "A" appears twice: both reading and writing stop at the first one, and the third entry keeps
    // its "3".
    remote.m_OutPuts = {{"A", "1"}, {"B", "2"}, {"A", "3"}};
    EXPECT_EQ(remote.GetOutPut("A"), "1");
    remote.SetOutput("A", "x");
    EXPECT_EQ(remote.m_OutPuts[0].m_OutPut, "x");
    EXPECT_EQ(remote.m_OutPuts[2].m_OutPut, "3");
    EXPECT_EQ(remote.GetOutPut("a"), "");  // keys compare exactly
}

TEST(RemoteRecordText, KeysComeInFieldOrder) {
    // A plain new record, so this also pins every default. Its empty threshold list is written as
    // it is; the filling-in seen after Initialize is not part of writing.
    const Parameters parameters;
    EXPECT_EQ(Platform::WriteRecord(parameters),
              R"({"m_IsDebug":false,"m_CharacterStopAction":true,"m_DebugConsole":false,)"
              R"("PowerRequarementsForLevelUp":[],"m_TargetFrame":60,"m_SavePeriod":60.0,)"
              R"("m_StartLoopLevel":3,"m_ShopActive":false,"m_PrizesActive":false,)"
              R"("m_BtnCollectShowDelay":3.0,"m_ChanceMeterIndicatorSpeed":3.0,)"
              R"("m_InterstitialCooldown":20.0,"m_InterstitialStartLevel":2,"m_InterAutoShow":false,)"
              R"("m_IsRewardResetInter":false,"m_RateUsCooldown":2.0})");

    IncrementalData upgrades;
    upgrades.m_List = {Upgrade("Power", {{0, 1.5f}})};
    // The expected order is not alphabetical, so it shows only if the JSON type keeps keys as they
    // were read; a sorted one would put m_CostCurve first.
    const Platform::Json json = Platform::ParseJson(Platform::WriteRecord(upgrades));
    std::vector<std::string> keys;
    for (auto it = json["m_List"][0].begin(); it != json["m_List"][0].end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"m_Id", "m_MaxCost", "m_MaxValue", "m_CostCurve",
                                              "m_ValueCurve", "m_CurrentValueIndex", "m_Values"}));
    EXPECT_EQ(json["m_List"][0]["m_Values"].dump(), R"([{"m_Cost":0,"m_Value":1.5}])");

    EXPECT_EQ(Platform::WriteRecord(LevelOrderData{}), R"({"m_LevelList":[]})");
}
