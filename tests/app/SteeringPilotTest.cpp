// The stand-in player's judgement: how it reads gate and obstacle labels, which gate of a pair it
// takes, and how it steers around obstacles it cannot shoot down in time.

#include <gtest/gtest.h>

#include "SteeringPilot.h"
#include "gang/GangSettings.h"
#include "gang/ObstacleSettings.h"
#include "platform/GameObject.h"
#include "platform/HeadlessHost.h"
#include "platform/SceneManager.h"
#include "platform/TextLabel.h"
#include "platform/World.h"
#include "platform/physics/Colliders.h"
#include "track/NumericGate.h"

namespace {

using Corvane::RunnerGenerator::NumericGate;
using Gangrun::GangView;
using Gangrun::GateLabel;

// A number without a sign counts as an addition, a capital X as a multiplication, and a leading
// space is skipped. K stands for thousands, so " +2K" is an addition of 2000.
TEST(SteeringPilotLabels, ReadsGateSignsAndShownNumbers) {
    struct Case {
        const char* text;
        char sign;
        float value;
    };
    const Case cases[] = {{"+10", '+', 10.0f},    {"-5", '-', 5.0f},  {"x2", 'x', 2.0f},
                          {"X3", 'x', 3.0f},      {"/2", '/', 2.0f},  {"1.5", '+', 1.5f},
                          {" +2K", '+', 2000.0f}, {"x1.5", 'x', 1.5f}};
    for (const Case& c : cases) {
        const std::optional<GateLabel> label = Gangrun::ParseGateLabel(c.text);
        ASSERT_TRUE(label) << c.text;
        EXPECT_EQ(label->sign, c.sign) << c.text;
        EXPECT_FLOAT_EQ(label->value, c.value) << c.text;
    }
    // A sign without a number and a word without either are refused, so the pilot gets no label
    // instead of a gate worth zero.
    for (const char* bad : {"", "x", "+", "Power", "--"})
        EXPECT_FALSE(Gangrun::ParseGateLabel(bad)) << bad;
    EXPECT_DOUBLE_EQ(*Gangrun::ParseShownNumber("1.2K"), 1200.0);
    EXPECT_DOUBLE_EQ(*Gangrun::ParseShownNumber("3M"), 3e6);
    EXPECT_DOUBLE_EQ(*Gangrun::ParseShownNumber("250"), 250.0);
}

// A gain is a factor, with 1 meaning no change. At 1000 power, x2 gives 2000 and +500 gives 1500,
// while -300 leaves 700 and /2 leaves 500, which is the order the checks expect.
TEST(SteeringPilotLabels, GainsCompareGatesTheWayAPlayerWould) {
    GangView gang;
    gang.power = 1000.0;
    // At 1000 power a doubling beats +500, and +500 beats nothing.
    EXPECT_GT(Gangrun::NumericGateGain(gang, "Power", {'x', 2.0f}),
              Gangrun::NumericGateGain(gang, "Power", {'+', 500.0f}));
    EXPECT_GT(Gangrun::NumericGateGain(gang, "Power", {'+', 500.0f}), 1.0);
    EXPECT_LT(Gangrun::NumericGateGain(gang, "Power", {'-', 300.0f}), 1.0);
    EXPECT_LT(Gangrun::NumericGateGain(gang, "Power", {'/', 2.0f}),
              Gangrun::NumericGateGain(gang, "Power", {'-', 300.0f}));
    // A division by zero is the worst there is, not a crash.
    EXPECT_GT(Gangrun::NumericGateGain(gang, "Power", {'/', 0.0f}), 0.0);
    // Fire rate counts by shots per second: +100 points doubles them.
    EXPECT_DOUBLE_EQ(Gangrun::NumericGateGain(gang, "Fire Rate", {'+', 100.0f}), 2.0);
    // Health is worth exactly as much as no gate at all, so it cannot outweigh a gain in power or
    // fire rate.
    EXPECT_DOUBLE_EQ(Gangrun::NumericGateGain(gang, "Health", {'+', 100.0f}), 1.0);
}

// A gang alone on an empty track, with gates and obstacles placed by the test.
class SteeringPilotWorld : public ::testing::Test {
protected:
    // Power and limits are set before the one frame that runs ahead of each test. The gang stays
    // near the middle at x 0, which is the aim expected when there is nothing to steer for.
    void SetUp() override {
        world.Scenes().CreateScene("Level");
        Platform::GameObject* root = world.CreateObject("Gang");
        gang = root->AddComponent<GangSettings>();
        gang->StartingMemberPower = 1000;
        gang->m_HorizontalLimits = {-3.0f, 3.0f};
        host.RunFrames(1);
    }

    // The type is written both to the visible label and to the gate's own field. Track ahead of
    // the gang lies at negative z, so a gate at -10 is in front of it.
    NumericGate* AddGate(float x, float z, const char* type, const char* text) {
        Platform::GameObject* object = world.CreateObject(std::string("Gate ") + text);
        object->GetTransform()->SetPosition({x, 0.0f, z});
        auto* gate = object->AddComponent<NumericGate>();
        Platform::GameObject* typeLabel = world.CreateObject("Type", object->GetTransform());
        Platform::GameObject* valueLabel = world.CreateObject("Value", object->GetTransform());
        gate->m_TypeText = Platform::Ref<Platform::TextLabel>(typeLabel->AddComponent<Platform::TextLabel>());
        gate->m_NumericText =
            Platform::Ref<Platform::TextLabel>(valueLabel->AddComponent<Platform::TextLabel>());
        gate->m_TypeText->text = type;
        gate->m_NumericText->text = text;
        gate->m_GateType = type;
        return gate;
    }
    // Linked in both directions, so the pair can be found from whichever gate is looked at first.
    static void Pair(NumericGate* a, NumericGate* b) {
        a->m_RelatedGates.push_back(Platform::Ref<Corvane::RunnerGenerator::Gate>(b));
        b->m_RelatedGates.push_back(Platform::Ref<Corvane::RunnerGenerator::Gate>(a));
    }
    // A trigger box, 2 high and placed at height 1, with its health shown as text. The pilot has
    // to read strength from that label, as it does with the gates.
    void AddObstacle(float x, float z, float width, const char* health) {
        Platform::GameObject* object = world.CreateObject("Obstacle");
        object->GetTransform()->SetPosition({x, 1.0f, z});
        auto* box = object->AddComponent<Platform::BoxCollider>();
        box->size = {width, 2.0f, 1.0f};
        box->isTrigger = true;
        auto* settings = object->AddComponent<ObstacleSettings>();
        Platform::GameObject* label = world.CreateObject("Health", object->GetTransform());
        settings->HealthText = Platform::Ref<Platform::TextLabel>(label->AddComponent<Platform::TextLabel>());
        settings->HealthText->text = health;
    }

    // Declared before the host, which refers to it, and so destroyed after it.
    Platform::World world;
    Platform::HeadlessHost host{world, 1.0f / 60.0f};
    GangSettings* gang = nullptr;
    Gangrun::SteeringPilot pilot{1};
};

TEST_F(SteeringPilotWorld, TakesTheBetterGateOfAPairAndKeepsTheChoice) {
    // A deliberate wrong choice would make the result depend on chance, so mistakes are switched
    // off.
    pilot.mistakeChance = 0.0f;
    // From 1000 power, +200 leads to 1200 and x2 to 2000, so the gate at x 2 wins.
    Pair(AddGate(-2.0f, -10.0f, "Power", "+200"), AddGate(2.0f, -10.0f, "Power", "x2"));
    auto aim = pilot.Look(world);
    ASSERT_TRUE(aim);
    EXPECT_FLOAT_EQ(aim->targetX, 2.0f);
    // The next look holds the choice rather than weighing the pair again.
    EXPECT_FLOAT_EQ(pilot.Look(world)->targetX, 2.0f);
}

// One pair lies 5 behind the gang and the other 80 ahead. Both offer a tempting x3 on the left, so
// an aim of 0 shows that neither was weighed.
TEST_F(SteeringPilotWorld, GatesBehindOrBeyondSightAreIgnored) {
    pilot.mistakeChance = 0.0f;
    Pair(AddGate(-2.0f, 5.0f, "Power", "x3"), AddGate(2.0f, 5.0f, "Power", "-100"));
    Pair(AddGate(-2.5f, -80.0f, "Power", "x3"), AddGate(2.5f, -80.0f, "Power", "-100"));
    EXPECT_FLOAT_EQ(pilot.Look(world)->targetX, 0.0f);
}

TEST_F(SteeringPilotWorld, SteersAroundAnObstacleTooStrongToBreakInTime) {
    // Fifty million health against 1000 power, just 8 ahead. The box reaches from -1 to 1,
    // straight across the gang's line.
    AddObstacle(0.0f, -8.0f, 2.0f, "50M");
    const auto aim = pilot.Look(world);
    ASSERT_TRUE(aim);
    // Either side will do, so the distance from the middle is checked: past the box's edge at 1.
    EXPECT_GT(std::abs(aim->targetX), 1.0f);
    EXPECT_LE(std::abs(aim->targetX), 3.0f);  // within the steering limits
}

TEST_F(SteeringPilotWorld, KeepsItsLineThroughAnObstacleItCanShootDown) {
    // The same box with 100 health and 20 ahead. That can be shot down before the gang arrives, so
    // swerving would gain nothing.
    AddObstacle(0.0f, -20.0f, 2.0f, "100");
    EXPECT_FLOAT_EQ(pilot.Look(world)->targetX, 0.0f);
}

TEST_F(SteeringPilotWorld, NoGangNothingToSteer) {
    // A frame is run after this before the pilot looks again. The gang pointer must not be used
    // from here on, as its object is gone.
    world.Destroy(gang->GetGameObject());
    host.RunFrames(1);
    EXPECT_FALSE(pilot.Look(world));
}

}  // namespace
