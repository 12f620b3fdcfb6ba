// A member's firing: the interval from the fire rate and its recomputation, the muzzle on the active
// skin's gun, the bullet chosen by the spread flag, and the two ways firing starts and stops.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gang/GangCoreWorld.h"
#include "platform/feedback/EventsEffect.h"
#include "platform/feedback/RotationEffect.h"
#include "support/LogCapture.h"

namespace GangCoreTest {
namespace {

// The tests check when members fire, how often, from where and with which bullet. Each one
// registers a member template, builds a gang from it and reaches the controllers through
// Controller. The fire rate is read back from the controller and from the two effects of its fire
// player, while shots are counted as bullet objects in the world. Two derived fixtures set
// m_CharacterStopAction before a gang exists, which chooses between firing by finger and firing
// from PlayStart.
class MemberControllerTest : public GangCoreWorld {
protected:
    MemberController& Controller(size_t i) { return *Member(i)->MemberController(); }
    // The effect is looked up by its label and used without a null check, so the member template
    // must have one labelled "Rotation".
    static Platform::RotationEffect& Recoil(MemberController& c) {
        return *c.FireFeedbacks->FindEffect<Platform::RotationEffect>("Rotation");
    }
    static Platform::EventsEffect& Shots(MemberController& c) {
        return *c.FireFeedbacks->FindEffect<Platform::EventsEffect>("Events");
    }
    size_t Bullets() const { return CountObjects("TestBullet"); }
    size_t SpreadBullets() const { return CountObjects("TestSpread"); }
};

// The expected interval is 1 / (multiplier * (upgrade + bonus) + 1) seconds. For example, 0.01 *
// (50 + 50) + 1 = 2 shots per second, or 0.5 s, and a bonus of -50 gives a rate of 0.5, or 2 s.
struct RateCase {
    float multiplier;
    float upgrade;
    int32_t bonus;
    float interval;
};

TEST_F(MemberControllerTest, FiringIntervalTable) {
    const std::vector<RateCase> cases = {
        {0.01f, 0.0f, 0, 1.0f},   {0.01f, 100.0f, 0, 0.5f},         {0.01f, 0.0f, 300, 0.25f},
        {0.01f, 50.0f, 50, 0.5f}, {0.02f, 0.0f, 50, 0.5f},          {0.0f, 500.0f, 500, 1.0f},
        {0.01f, 0.0f, -50, 2.0f}, {0.01f, 12.5f, 0, 1.0f / 1.125f},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const RateCase& c = cases[i];
        SCOPED_TRACE("case " + std::to_string(i));
        MemberSpec spec;
        spec.fireRateMultiplier = c.multiplier;
        // A name of its own for each case keeps its multiplier apart from those registered
        // earlier.
        const std::string name = RegisterMember(spec, "Rate" + std::to_string(i));
        SetUpgrade("Fire Rate", c.upgrade);
        MakeGang(name, 0);
        gang->LocalMemberFireRate = c.bonus;
        MemberController& controller = Controller(0);
        // Writing the bonus field directly raises no power hook, so the recalculation has to be
        // called by hand.
        controller.CalculateFireRate();
        EXPECT_FLOAT_EQ(controller.FireInterval(), c.interval);
        // Recoil and shot repeat must both last exactly one interval, or the animation would drift
        // away from the shots.
        EXPECT_FLOAT_EQ(Recoil(controller).AnimateRotationDuration, c.interval);
        EXPECT_FLOAT_EQ(Shots(controller).DelayBetweenRepeats, c.interval);
        world->Destroy(gang->GetGameObject());
    }
}

TEST_F(MemberControllerTest, AFireRateThatLeavesNoPositiveRateFiresOncePerSecond) {
    RegisterMember({});
    MakeGang("TestMember", 0);
    TestSupport::LogCapture log;
    gang->LocalMemberFireRate = -100;  // 0.01 * -100 + 1 = 0: no finite interval
    Controller(0).CalculateFireRate();
    EXPECT_FLOAT_EQ(Controller(0).FireInterval(), 1.0f);
    // Here the rate is 0.01 * -250 + 1 = -1.5, which falls back to one shot per second just as
    // zero does.
    gang->LocalMemberFireRate = -250;  // a negative rate would fire every frame
    Controller(0).CalculateFireRate();
    EXPECT_FLOAT_EQ(Controller(0).FireInterval(), 1.0f);
    EXPECT_TRUE(log.Contains("gives no positive rate"));
}

TEST_F(MemberControllerTest, EveryMemberFollowsTheGangsFireRateAndFireRatePurchases) {
    RegisterMember({});
    MakeGang("TestMember", 0);
    members->AddMember(2);
    // The rate becomes 0.01 * 100 + 1 = 2. CalculateFireRate is not called here, so the
    // controllers must follow the gang's hook by themselves.
    gang->IncreaseLocalMemberPower(100, "Fire Rate");
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(Controller(i).FireInterval(), 0.5f);
    // Dividing by zero is expected to leave a bonus of 1, which makes the rate 1.01.
    gang->DivideLocalMemberPower(0, "Fire Rate");  // 1
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(Controller(i).FireInterval(), 1.0f / 1.01f);

    SetUpgrade("Fire Rate", 299.0f);  // bought: 300 in all
    AnnouncePurchase("Fire Rate");
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(Controller(i).FireInterval(), 0.25f);

    SetUpgrade("Fire Rate", 99.0f);  // changed without a purchase of "Fire Rate": not noticed
    // A recalculation would now use 1 + 99 = 100 and give 0.5 s, so an unchanged 0.25 s proves
    // that none took place.
    AnnouncePurchase("Income");
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(Controller(i).FireInterval(), 0.25f);
}

TEST_F(MemberControllerTest, TheMuzzleSitsAtTheGunsPointAtTheFiringHeight) {
    RegisterMember({});
    MakeGang("TestMember", 0);
    MemberSettings& member = *Member(0);
    MemberController& controller = Controller(0);
    Platform::Transform* muzzle = controller.BulletHolder.Get();
    ASSERT_NE(muzzle, nullptr);
    // The muzzle hangs on the member and not on the gun, so its local position has to be worked
    // out anew when another skin is chosen.
    EXPECT_EQ(muzzle->Parent(), member.GetTransform());
    // The gun stands at (0.5, 1, -1) of the skin and its point 0.5 further forward.
    EXPECT_NEAR(
        glm::distance(muzzle->LocalPosition(), glm::vec3(0.5f, MemberController::kMuzzleHeight, -1.5f)), 0.0f,
        1e-5f);
    EXPECT_EQ(Recoil(controller).AnimateRotationTarget.Get(), member._CorrectSkin.Get());

    // A skin whose gun points elsewhere moves the muzzle with the next skin choice.
    member.Skins[2]->GetChild(3)->SetLocalPosition({-0.5f, 1.0f, -2.0f});
    gang->IncreaseLocalMemberPower(300, "Power");
    EXPECT_NEAR(
        glm::distance(muzzle->LocalPosition(), glm::vec3(-0.5f, MemberController::kMuzzleHeight, -2.5f)),
        0.0f, 1e-5f);
    EXPECT_EQ(Recoil(controller).AnimateRotationTarget.Get(), member.Skins[2].Get());
}

TEST_F(MemberControllerTest, ASkinWithoutAMuzzlePointIsReportedAndTheMuzzleStays) {
    RegisterMember({});
    MakeGang("TestMember", 0);
    MemberSettings& member = *Member(0);
    Platform::Transform* muzzle = Controller(0).BulletHolder.Get();
    const glm::vec3 before = muzzle->LocalPosition();
    // The point is removed before skin 1 is chosen. Adding 100 power then makes the controller
    // search for it and fail.
    world->Destroy(member.Skins[1]->GetChild(3)->Find("bullet_point")->GetGameObject());
    TestSupport::LogCapture log;
    gang->IncreaseLocalMemberPower(100, "Power");
    EXPECT_TRUE(log.Contains("bullet_point"));
    EXPECT_EQ(muzzle->LocalPosition(), before);
}

TEST_F(MemberControllerTest, ABulletLeavesTheMuzzleWorldAlignedAndUnparented) {
    RegisterMember({});
    MakeGang("TestMember", 0);
    // The turn makes an inherited rotation visible: a bullet turned by 30 degrees would give a dot
    // product of cos 15, about 0.966, instead of 1.
    gang->GetTransform()->SetRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
    MemberController& controller = Controller(0);
    controller.CreateBullet();
    Platform::GameObject* bullet = world->FindObjectByName("TestBullet");
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->GetTransform()->Parent(), nullptr);
    EXPECT_NEAR(glm::distance(bullet->GetTransform()->Position(), controller.BulletHolder->Position()), 0.0f,
                1e-5f);
    EXPECT_NEAR(glm::dot(bullet->GetTransform()->Rotation(), glm::quat(1, 0, 0, 0)), 1.0f, 1e-5f);
}

TEST_F(MemberControllerTest, SpreadFireAppliesToEveryMemberAlsoLaterOnes) {
    RegisterMember({});
    MakeGang("TestMember", 0);
    Controller(0).CreateBullet();
    EXPECT_EQ(Bullets(), 1u);
    // The flag belongs to the gang, so the member added after it is set must use the spread bullet
    // too. The plain count staying at 1 shows that neither shot made both kinds.
    gang->IsSpread = true;
    members->AddMember(1);
    Controller(0).CreateBullet();
    Controller(1).CreateBullet();
    EXPECT_EQ(Bullets(), 1u);
    EXPECT_EQ(SpreadBullets(), 2u);
}

TEST_F(MemberControllerTest, NoTemplateNoBullet) {
    MemberSpec spec;
    spec.defaultBullet = "";
    RegisterMember(spec);
    MakeGang("TestMember", 0);
    Controller(0).CreateBullet();
    EXPECT_EQ(Bullets(), 0u);
    // With the fire player cleared, StopFeedbacks must return without touching it.
    Controller(0).FireFeedbacks = nullptr;
    Controller(0).StopFeedbacks();  // nothing to stop
}

// With the parameter on, a finger starts and stops the firing. It is set in the constructor,
// before a test builds its gang.
class HoldToFireTest : public MemberControllerTest {
protected:
    HoldToFireTest() {
        Parameters().m_CharacterStopAction = true;
        RegisterMember({});
    }
};

TEST_F(HoldToFireTest, AFingerHeldFiresOncePerIntervalAndLiftingStops) {
    // In this state a joining member holds its fire, whereas in Playing it would shoot at once and
    // upset the counts.
    game->m_State = GameState::WaitingPlayerAct;
    MakeGang("TestMember", 0);
    gang->IncreaseLocalMemberPower(100, "Fire Rate");  // every 0.5 s
    RunSeconds(0.1f);  // the finger handlers are in place 0.05 s after enabling
    EXPECT_EQ(Bullets(), 0u);

    input->FingerDown(1, {100.0f, 100.0f});
    Run(1);
    EXPECT_EQ(Bullets(), 1u);  // the first shot comes at once
    // With a 0.5 s interval the shots fall at 0, 0.5 and 1.0 s, three in all.
    RunSeconds(1.0f);
    EXPECT_EQ(Bullets(), 3u);  // then one every half second
    input->FingerUp(1, {100.0f, 100.0f});
    Run(1);
    // Two more seconds would hold about four further shots if lifting the finger had not stopped
    // the firing.
    RunSeconds(2.0f);
    EXPECT_EQ(Bullets(), 3u);
}

TEST_F(HoldToFireTest, AMemberAddedDuringPlayFiresAtOnce) {
    game->m_State = GameState::Playing;
    MakeGang("TestMember", 0);  // the first member joins during play too
    Run(1);                     // its fire player (a child) is enabled after it: it fires within the frame
    EXPECT_EQ(Bullets(), 1u);
    members->AddMember(1);
    Run(1);
    EXPECT_EQ(Bullets(), 2u);
    EXPECT_TRUE(Controller(1).FireFeedbacks->IsPlaying());
    // No upgrade is set, so the interval is 1 s and each of the two members adds one shot.
    RunSeconds(1.0f);
    EXPECT_EQ(Bullets(), 4u);  // and goes on without a finger
}

TEST_F(HoldToFireTest, ADisabledMemberStopsListeningToFingers) {
    game->m_State = GameState::WaitingPlayerAct;
    MakeGang("TestMember", 0);
    members->AddMember(1);
    RunSeconds(0.1f);
    Member(1)->GetGameObject()->SetActive(false);
    input->FingerDown(1, {100.0f, 100.0f});
    Run(1);
    EXPECT_EQ(Bullets(), 1u);  // only the member still there
}

TEST_F(HoldToFireTest, DisablingBeforeTheDelayedSetUpLeavesNoFingerHandler) {
    game->m_State = GameState::WaitingPlayerAct;
    MakeGang("TestMember", 0);
    members->AddMember(1);
    // The delayed set-up is still pending here. If disabling did not cancel it, the handler would
    // be added later and the finger would produce two bullets.
    Member(1)->GetGameObject()->SetActive(false);  // before the 0.05 s set-up
    RunSeconds(0.1f);
    input->FingerDown(1, {100.0f, 100.0f});
    Run(1);
    EXPECT_EQ(Bullets(), 1u);
}

// With the parameter off, PlayStart starts the firing and fingers have no part in it.
class FireFromPlayStartTest : public MemberControllerTest {
protected:
    FireFromPlayStartTest() {
        Parameters().m_CharacterStopAction = false;
        RegisterMember({});
    }
};

TEST_F(FireFromPlayStartTest, PlayStartStartsFiringAndFingersDoNothing) {
    game->m_State = GameState::WaitingTapToPlay;
    MakeGang("TestMember", 0);
    // This is long enough for finger handlers to be in place if any were added, so the touch below
    // is a real test of their absence.
    RunSeconds(0.1f);
    input->FingerDown(1, {100.0f, 100.0f});
    Run(2);
    EXPECT_EQ(Bullets(), 0u);
    game->m_State = GameState::Playing;
    Raise("PlayStart");
    // No frame has run since the event, so the first shot has to be fired inside the PlayStart
    // call.
    EXPECT_EQ(Bullets(), 1u);
    input->FingerUp(1, {100.0f, 100.0f});
    RunSeconds(2.0f);
    EXPECT_EQ(Bullets(), 3u);  // one at once and one per second: lifting the finger stops nothing
}

TEST_F(FireFromPlayStartTest, ADisabledMemberStopsListeningToPlayStart) {
    game->m_State = GameState::WaitingTapToPlay;
    MakeGang("TestMember", 0);
    RunSeconds(0.1f);
    // Only the component is disabled and the member object stays active, so the controller itself
    // has to stop listening.
    Controller(0).SetEnabled(false);
    Raise("PlayStart");
    EXPECT_EQ(Bullets(), 0u);
}

}  // namespace
}  // namespace GangCoreTest
