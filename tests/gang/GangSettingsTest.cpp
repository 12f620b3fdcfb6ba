// The gang's power model: the four gate operations on both counters with their hooks, the total
// power with halves-to-even rounding, the reset on enabling, the play flag and the per-frame step.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gang/GangCoreWorld.h"
#include "gang/GangMath.h"
#include "gang/GangSettings.h"
#include "gang/PowerIndicatorManager.h"
#include "platform/Camera.h"
#include "platform/TextLabel.h"

namespace GangCoreTest {
namespace {

// Ties go to the even neighbour, so 2.5 gives 2 while 3.5 gives 4, and the sign makes no
// difference: -2.5 gives -2. Just off the tie, 2.4999 and 2.5001 go to the nearest integer as
// usual.
TEST(GangMathTest, RoundsHalvesToEven) {
    struct Case {
        float value;
        int32_t expected;
    };
    // The last two rows lie far outside the 32-bit range and must saturate at its ends, since
    // converting such a float to an integer directly is undefined in C++.
    const std::vector<Case> cases = {{2.5f, 2},    {3.5f, 4},    {-2.5f, -2},        {0.5f, 0},
                                     {1.5f, 2},    {-0.5f, 0},   {-1.5f, -2},        {2.4999f, 2},
                                     {2.5001f, 3}, {99.5f, 100}, {1e12f, INT32_MAX}, {-1e12f, INT32_MIN}};
    for (const Case& c : cases)
        EXPECT_EQ(GangMath::Round(c.value), c.expected) << c.value;
    // NaN fails every ordered comparison, so range checks alone would let it through to the
    // integer conversion. The expected result is 0.
    EXPECT_EQ(GangMath::Round(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(GangMathTest, DividesTowardZeroAndByZeroGivesZero) {
    EXPECT_EQ(GangMath::Divide(7, 2), 3);
    EXPECT_EQ(GangMath::Divide(-7, 2), -3);
    EXPECT_EQ(GangMath::Divide(7, -2), -3);
    EXPECT_EQ(GangMath::Divide(7, 0), 0);
    EXPECT_EQ(GangMath::Divide(0, 0), 0);
    // The true quotient is 2147483648, one more than an int32_t can hold, and the plain division
    // would overflow. The result is held at the maximum instead.
    EXPECT_EQ(GangMath::Divide(INT32_MIN, -1), INT32_MAX);
}

// VirtualCamera's own Enabled() lists the enabled cameras; this is the behaviour's switch.
bool EnabledFlag(const Platform::ObjectBehaviour& behaviour) {
    return behaviour.Enabled();
}

// Each listener writes down the hook's name with the counter as it stands at that moment. An entry
// such as "PowerUp:12" therefore proves both which hook ran and that the counter already had its
// new value.
class GangSettingsTest : public GangCoreWorld {
protected:
    GangSettingsTest() {
        MakeGang();
        gang->OnPowerIncreased.AddListener(
            [this] { hooks.push_back("PowerUp:" + std::to_string(gang->LocalMemberPower)); });
        gang->OnPowerDecreased.AddListener(
            [this] { hooks.push_back("PowerDown:" + std::to_string(gang->LocalMemberPower)); });
        gang->OnFireRateIncreased.AddListener(
            [this] { hooks.push_back("RateUp:" + std::to_string(gang->LocalMemberFireRate)); });
        gang->OnFireRateDecreased.AddListener(
            [this] { hooks.push_back("RateDown:" + std::to_string(gang->LocalMemberFireRate)); });
    }
    // Entries in the order the hooks ran; a test that checks one operation has to clear the list
    // first.
    std::vector<std::string> hooks;
};

enum class Op { Increase, Decrease, Multiply, Divide };

// One gate operation: the upgrades and counters before it, the operand, and the counters after it.
// The table fills the fields by position, and neighbouring numbers convert silently, so a new or
// moved field means going through every row.
struct GateCase {
    const char* name;
    Op op;
    const char* id;
    float upgradePower, upgradeRate;
    int32_t power, rate, value;
    int32_t expectedPower, expectedRate;
    const char* hook;  // "" = no hook
};

TEST_F(GangSettingsTest, GateOperationsTable) {
    // Multiplying scales the upgrade as well as the bonus, but only the bonus is stored. With
    // upgrade 10 and bonus 5, times 3 gives 5 * 3 + 10 * (3 - 1) = 35. The upgrade term is rounded
    // on its own (2.5 * 1 becomes 2) and is left out for factors below 1, so times 0 gives 0 and
    // times -2 gives -10. Decreasing stops power at 0 and fire rate at 1, and dividing keeps fire
    // rate at 1 or more, whereas increasing and multiplying may take power below 0.
    const std::vector<GateCase> cases = {
        {"increase power", Op::Increase, "Power", 0, 0, 5, 0, 7, 12, 0, "PowerUp:12"},
        {"increase fire rate", Op::Increase, "Fire Rate", 0, 0, 5, 3, 7, 5, 10, "RateUp:10"},
        {"increase by a negative value still raises the increase hook", Op::Increase, "Power", 0, 0, 5, 0, -8,
         -3, 0, "PowerUp:-3"},
        {"increase by 0", Op::Increase, "Fire Rate", 0, 0, 0, 4, 0, 0, 4, "RateUp:4"},
        {"decrease power", Op::Decrease, "Power", 0, 0, 10, 0, 4, 6, 0, "PowerDown:6"},
        {"decrease power past 0 stops at 0", Op::Decrease, "Power", 0, 0, 10, 0, 25, 0, 0, "PowerDown:0"},
        {"decrease fire rate from 0 stops at 1", Op::Decrease, "Fire Rate", 0, 0, 0, 0, 3, 0, 1,
         "RateDown:1"},
        {"decrease fire rate", Op::Decrease, "Fire Rate", 0, 0, 0, 9, 3, 0, 6, "RateDown:6"},
        {"multiply power keeps the whole in proportion", Op::Multiply, "Power", 10, 0, 5, 0, 3, 35, 0,
         "PowerUp:35"},
        {"multiply by 1 changes nothing", Op::Multiply, "Power", 10, 0, 5, 0, 1, 5, 0, "PowerUp:5"},
        {"multiply by 0 gives 0", Op::Multiply, "Power", 10, 0, 5, 0, 0, 0, 0, "PowerUp:0"},
        {"multiply by a negative value has no upgrade term", Op::Multiply, "Power", 10, 0, 5, 0, -2, -10, 0,
         "PowerUp:-10"},
        {"multiply rounds the upgrade term halves to even", Op::Multiply, "Power", 2.5f, 0, 0, 0, 2, 2, 0,
         "PowerUp:2"},
        {"multiply fire rate uses the fire-rate upgrade", Op::Multiply, "Fire Rate", 100, 1.5f, 0, 2, 2, 0, 6,
         "RateUp:6"},
        {"divide 7 by 2 gives 3", Op::Divide, "Power", 0, 0, 7, 0, 2, 3, 0, "PowerDown:3"},
        {"divide power by 0 gives 0", Op::Divide, "Power", 0, 0, 7, 0, 0, 0, 0, "PowerDown:0"},
        {"divide fire rate by 0 gives 1", Op::Divide, "Fire Rate", 0, 0, 0, 7, 0, 0, 1, "RateDown:1"},
        {"divide fire rate below 1 stops at 1", Op::Divide, "Fire Rate", 0, 0, 0, 1, 5, 0, 1, "RateDown:1"},
        {"divide fire rate 7 by 2", Op::Divide, "Fire Rate", 0, 0, 0, 7, 2, 0, 3, "RateDown:3"},
        {"lower-case power is ignored", Op::Increase, "power", 0, 0, 5, 3, 7, 5, 3, ""},
        {"'Fire rate' is ignored", Op::Multiply, "Fire rate", 0, 0, 5, 3, 7, 5, 3, ""},
        {"other ids are ignored", Op::Divide, "Income", 0, 0, 5, 3, 0, 5, 3, ""},
        {"an empty id is ignored", Op::Decrease, "", 0, 0, 5, 3, 1, 5, 3, ""},
    };
    // All rows share one gang, so both upgrades and both counters are set again for each row and
    // nothing carries over from the row before.
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpgrade("Power", c.upgradePower);
        SetUpgrade("Fire Rate", c.upgradeRate);
        gang->LocalMemberPower = c.power;
        gang->LocalMemberFireRate = c.rate;
        // Cleared after the set-up, so only the operation under test can leave an entry.
        hooks.clear();
        switch (c.op) {
            case Op::Increase:
                gang->IncreaseLocalMemberPower(c.value, c.id);
                break;
            case Op::Decrease:
                gang->DecreaseLocalMemberPower(c.value, c.id);
                break;
            case Op::Multiply:
                gang->MultiplyLocalMemberPower(c.value, c.id);
                break;
            case Op::Divide:
                gang->DivideLocalMemberPower(c.value, c.id);
                break;
        }
        // Both counters are checked in every row, which also catches an operation that changes the
        // counter its id did not name.
        EXPECT_EQ(gang->LocalMemberPower, c.expectedPower);
        EXPECT_EQ(gang->LocalMemberFireRate, c.expectedRate);
        // The hook runs once, after the counter was written (its listener logs the new value).
        if (std::string(c.hook).empty())
            EXPECT_TRUE(hooks.empty());
        else
            EXPECT_EQ(hooks, std::vector<std::string>{c.hook});
    }
}

// The total is bonus plus upgrade, 5 + 10 = 15. Times 3 stores a bonus of 35, and 35 + 10 = 45 is
// exactly three times the old total.
TEST_F(GangSettingsTest, MultiplyingMakesTheWholeThatManyTimesLarger) {
    SetUpgrade("Power", 10.0f);
    gang->LocalMemberPower = 5;
    ASSERT_EQ(gang->GetTotalPower(), 15);
    gang->MultiplyLocalMemberPower(3, "Power");
    EXPECT_EQ(gang->GetTotalPower(), 45);
}

TEST_F(GangSettingsTest, TotalPowerRoundsTheSumHalvesToEven) {
    gang->LocalMemberPower = 0;
    SetUpgrade("Power", 2.5f);
    EXPECT_EQ(gang->GetTotalPower(), 2);
    SetUpgrade("Power", 3.5f);
    EXPECT_EQ(gang->GetTotalPower(), 4);
    // This case tells rounding the sum from rounding the upgrade first: 1 + 2.5 = 3.5 gives 4, but
    // 1 + Round(2.5) would give 3.
    gang->LocalMemberPower = 1;
    SetUpgrade("Power", 2.5f);
    EXPECT_EQ(gang->GetTotalPower(), 4);  // 3.5
}

// 3 - 100 stops at 0 and the upgrade is not touched, so the total is 7.5 rounded to the even 8.
TEST_F(GangSettingsTest, DecreasePastTheBonusLeavesOnlyTheUpgrade) {
    SetUpgrade("Power", 7.5f);
    gang->LocalMemberPower = 3;
    gang->DecreaseLocalMemberPower(100, "Power");
    EXPECT_EQ(gang->LocalMemberPower, 0);
    EXPECT_EQ(gang->GetTotalPower(), GangMath::Round(7.5f));
}

TEST_F(GangSettingsTest, EnablingResetsThePowerBonusButKeepsTheFireRate) {
    // The starting power differs from the 42 set below, so a missed reset would show.
    gang->StartingMemberPower = 1000;
    gang->LocalMemberPower = 42;
    gang->LocalMemberFireRate = 9;
    gang->SetEnabled(false);
    gang->SetEnabled(true);
    EXPECT_EQ(gang->LocalMemberPower, 1000);
    EXPECT_EQ(gang->LocalMemberFireRate, 9);
}

TEST_F(GangSettingsTest, PlayEventsSetAndClearTheStartedFlagWhileEnabled) {
    EXPECT_FALSE(gang->IsGameStarted);
    Raise("PlayStart");
    EXPECT_TRUE(gang->IsGameStarted);
    Raise("PlayEnd");
    EXPECT_FALSE(gang->IsGameStarted);
    // The flag is already false here, so the last check shows that a disabled gang ignores the
    // start event, not that disabling clears the flag.
    gang->SetEnabled(false);
    Raise("PlayStart");
    EXPECT_FALSE(gang->IsGameStarted);
}

TEST_F(GangSettingsTest, EachFrameShowsTheTotalAndSwitchesToTheEndingCameraInTheEndGame) {
    Platform::GameObject* indicatorObject = world->CreateObject("PowerIndicator");
    Platform::GameObject* graphics = world->CreateObject("Graphics", indicatorObject->GetTransform());
    auto* label = graphics->AddComponent<Platform::TextLabel>();
    auto* indicator = indicatorObject->AddComponent<PowerIndicatorManager>();
    indicator->PowerText = label;
    indicator->Graphics = graphics->GetTransform();
    auto* ending = world->CreateObject("Ending Camera")->AddComponent<Platform::VirtualCamera>();
    // Starts switched off so that the change made by the end game can be seen.
    ending->SetEnabled(false);
    gang->EndingCamera = ending;

    SetUpgrade("Power", 12.5f);
    gang->LocalMemberPower = 0;
    Run(1);
    EXPECT_EQ(label->text, "12") << "12.5 rounds to the even 12";
    EXPECT_FALSE(EnabledFlag(*ending));

    gang->IsEndGame = true;
    Run(1);
    EXPECT_TRUE(EnabledFlag(*ending));
    // Nothing turns it off again.
    ending->SetEnabled(false);
    // The switch is made on every frame of the end game, not once on entering it, so a camera
    // turned off by other code is on again one frame later.
    Run(1);
    EXPECT_TRUE(EnabledFlag(*ending));
}

// The first call finds nothing and the second succeeds after the gang is moved under the track, so
// an empty result must not be remembered.
TEST_F(GangSettingsTest, FindsTheSplineFollowerOnAnAncestor) {
    EXPECT_EQ(gang->GetSplineFollower(), nullptr);
    Platform::GameObject* track = world->CreateObject("Track Follower");
    auto* follower = track->AddComponent<Platform::SplineFollower>();
    gang->GetTransform()->SetParent(track->GetTransform(), true);
    EXPECT_EQ(gang->GetSplineFollower(), follower);
}

class PowerIndicatorTest : public GangCoreWorld {};

TEST_F(PowerIndicatorTest, ShownExactlyWhileTheGangRunsAndParallelToTheScreen) {
    Platform::GameObject* cameraObject = world->CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<Platform::Camera>();
    cameraObject->GetTransform()->SetPosition({0.0f, 6.0f, 8.0f});

    Platform::GameObject* root = world->CreateObject("PowerIndicator");
    root->GetTransform()->SetPosition({2.0f, 1.0f, -4.0f});
    Platform::GameObject* graphics = world->CreateObject("Graphics", root->GetTransform());
    auto* label = graphics->AddComponent<Platform::TextLabel>();
    auto* indicator = root->AddComponent<PowerIndicatorManager>();
    indicator->PowerText = label;
    indicator->Graphics = graphics->GetTransform();
    // No frame has run yet: the instance must be available as soon as the component is added.
    EXPECT_EQ(PowerIndicatorManager::Instance(), indicator);

    // Walks the states by number, so a state added after 11 needs a higher bound here to be
    // covered.
    for (int32_t s = 0; s <= 11; ++s) {
        game->m_State = static_cast<GameState>(s);
        Run(1);
        const bool runs = game->m_State == GameState::WaitingPlayerAct ||
                          game->m_State == GameState::Playing || game->m_State == GameState::Finishing;
        // Only the child with the graphics is switched. The indicator sits on the parent, which
        // stays active and can show the graphics again when a running state returns.
        EXPECT_EQ(graphics->ActiveSelf(), runs) << "state " << s;
    }
    // Turned against the camera's view direction (not towards its eye): upright on screen anywhere.
    cameraObject->GetTransform()->LookAt({0.0f, 0.0f, 0.0f});
    Run(1);
    // Two unit vectors have a dot product of 1 only when they point the same way. The indicator
    // stands off the camera's axis, so turning it towards the eye would give about 0.96 and fail.
    EXPECT_NEAR(glm::dot(root->GetTransform()->Forward(), -cameraObject->GetTransform()->Forward()), 1.0f,
                1e-4f);

    // No frame runs between the call and the check, so the label must be written at once.
    indicator->SetText(1500);
    EXPECT_EQ(label->text, "1.5K") << "the one short number form";
    indicator->SetText(-3);
    EXPECT_EQ(label->text, "-3");
}

}  // namespace
}  // namespace GangCoreTest
