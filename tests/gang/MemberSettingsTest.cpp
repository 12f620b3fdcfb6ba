// A member's look: the skin walk over the power thresholds, re-choosing on the gang's power hooks
// and on a bought "Power" upgrade, the bullets and idle target taken from the chosen skin, the
// evolve effect's switch, the jump, and the member list of the gang.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flow/LevelManager.h"
#include "gang/GangCoreWorld.h"
#include "gang/GunAmmoController.h"
#include "platform/feedback/PositionEffect.h"
#include "platform/spline/SplineFollower.h"

namespace GangCoreTest {
namespace {

class MemberSettingsTest : public GangCoreWorld {};

struct SkinCase {
    std::vector<int32_t> thresholds;
    int skins;
    float upgradePower;
    int32_t bonus;
    int expected;  // -1: no skin
};

TEST_F(MemberSettingsTest, SkinWalkOverTheThresholds) {
    const std::vector<SkinCase> cases = {
        {{0, 100, 300}, 3, 99.5f, 0, 0},
        {{0, 100, 300}, 3, 0.0f, 100, 1},
        {{0, 100, 300}, 3, 0.5f, 99, 0},
        {{0, 100, 300}, 3, 0.0f, 5000, 2},
        {{0, 100, 300}, 3, 99.5f, 1, 1},  // 100.5
        {{0, 100, 300, 600}, 3, 0.0f, 700, 2},
        {{0, 100, 300, 600}, 4, 0.0f, 700, 3},
        {{0, 100}, 3, 0.0f, 5000, 1},      // more skins than thresholds
        {{0, 300, 100}, 3, 0.0f, 200, 2},  // a threshold not reached does not stop the walk
        {{50, 100}, 2, 0.0f, 10, -1},      // nothing reached
        {{}, 3, 0.0f, 10, -1},             // no thresholds
        {{0, 100}, 0, 0.0f, 500, -1},      // no skins
        {{-10, 0}, 2, 0.0f, -5, 0},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const SkinCase& c = cases[i];
        SCOPED_TRACE("case " + std::to_string(i));
        Thresholds() = c.thresholds;
        SetUpgrade("Power", c.upgradePower);
        MemberSpec spec;
        spec.skins = c.skins;
        const std::string name = RegisterMember(spec, "Member" + std::to_string(i));
        MakeGang(name, c.bonus);
        MemberSettings& member = *Member(0);
        EXPECT_EQ(ActiveSkin(member), c.expected);
        if (c.expected < 0)
            EXPECT_FALSE(member._CorrectSkin);
        else
            EXPECT_EQ(member._CorrectSkin.Get(), member.Skins[c.expected].Get());
        world->Destroy(gang->GetGameObject());
    }
}

TEST_F(MemberSettingsTest, APowerChangeSwitchesEveryMemberAtOnce) {
    RegisterMember({});
    MakeGang("TestMember", 150);
    members->AddMember(2);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(ActiveSkin(*Member(i)), 1);
    gang->DecreaseLocalMemberPower(60, "Power");  // 90
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(ActiveSkin(*Member(i)), 0);
    gang->MultiplyLocalMemberPower(4, "Power");  // 360
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(ActiveSkin(*Member(i)), 2);
}

TEST_F(MemberSettingsTest, BuyingPowerRechoosesTheSkinAndTellsTheGang) {
    RegisterMember({});
    MakeGang("TestMember", 50);
    int increased = 0, rateIncreased = 0;
    gang->OnPowerIncreased.AddListener([&] { ++increased; });
    gang->OnFireRateIncreased.AddListener([&] { ++rateIncreased; });
    ASSERT_EQ(ActiveSkin(*Member(0)), 0);

    SetUpgrade("Power", 60.0f);  // the purchase raised the upgrade's value: 110 in all
    AnnouncePurchase("Power");
    EXPECT_EQ(ActiveSkin(*Member(0)), 1);
    EXPECT_EQ(increased, 1);
    AnnouncePurchase("Fire Rate");
    EXPECT_EQ(rateIncreased, 1);
    AnnouncePurchase("Income");
    EXPECT_EQ(increased, 1);
    EXPECT_EQ(rateIncreased, 1);

    // A disabled member no longer listens.
    Member(0)->SetEnabled(false);
    AnnouncePurchase("Power");
    EXPECT_EQ(increased, 1);
}

TEST_F(MemberSettingsTest, TheChosenSkinGivesItsBulletsAndKeepsASpreadItLacks) {
    RegisterBullet("Base0");
    RegisterBullet("Base1");
    RegisterBullet("Spread0");
    MemberSpec spec;
    spec.baseBullets = {"Base0", "Base1", ""};
    spec.spreadBullets = {"Spread0", "", ""};
    RegisterMember(spec);
    MakeGang("TestMember", 0);
    MemberController* controller = Member(0)->MemberController();
    EXPECT_EQ(controller->BulletParticle.name, "Base0");
    EXPECT_EQ(controller->BulletParticleSpread.name, "Spread0");

    gang->IncreaseLocalMemberPower(100, "Power");  // skin 1: its own base, no spread of its own
    EXPECT_EQ(controller->BulletParticle.name, "Base1");
    EXPECT_EQ(controller->BulletParticleSpread.name, "Spread0");

    gang->IncreaseLocalMemberPower(200, "Power");  // skin 2: neither; both stay
    EXPECT_EQ(controller->BulletParticle.name, "Base1");
    EXPECT_EQ(controller->BulletParticleSpread.name, "Spread0");
}

TEST_F(MemberSettingsTest, TheIdleMotionAnimatesTheChosenSkinAndSkinChangesAreAnnounced) {
    RegisterMember({});
    MakeGang("TestMember", 0);
    MemberSettings& member = *Member(0);
    int changes = 0;
    member.OnSkinChanged.AddListener([&] { ++changes; });
    auto* idle = dynamic_cast<Platform::PositionEffect*>(member.DIGIDIKFeedbacks->GetEffect(0));
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->AnimatePositionTarget.Get(), member.Skins[0]->GetGameObject());
    gang->IncreaseLocalMemberPower(300, "Power");
    EXPECT_EQ(idle->AnimatePositionTarget.Get(), member.Skins[2]->GetGameObject());
    EXPECT_EQ(changes, 1);
    gang->IncreaseLocalMemberPower(1, "Power");  // same skin: still a choice, still announced
    EXPECT_EQ(changes, 2);
}

TEST_F(MemberSettingsTest, TheEvolveEffectIsOnlyAllowedOnceTheLevelIsUnderWay) {
    RegisterMember({});
    MakeGang("TestMember", 0);
    MemberSettings& member = *Member(0);
    for (int32_t s = 0; s <= 11; ++s) {
        game->m_State = static_cast<GameState>(s);
        member.ActivateCorrectSkin();
        const GameState state = game->m_State;
        const bool before = state == GameState::Initializing || state == GameState::Awaiting ||
                            state == GameState::LevelSetingUp || state == GameState::WaitingTapToPlay;
        EXPECT_EQ(member.EvolveFeedbacks->Enabled(), !before) << "state " << s;
    }
}

TEST_F(MemberSettingsTest, TheSecondSkinChoiceAfterEnablingCatchesLateNumbers) {
    RegisterMember({});
    MakeGang("TestMember", 0);
    // The gang's numbers change without a hook right after the member came (as a level's set-up may).
    gang->LocalMemberPower = 150;
    EXPECT_EQ(ActiveSkin(*Member(0)), 0);
    Run(2);
    EXPECT_EQ(ActiveSkin(*Member(0)), 1);
}

TEST_F(MemberSettingsTest, AJumpHidesTheIdleMotionForItsLengthAndEachJumpRestoresItAtItsEnd) {
    RegisterMember({});
    MakeGang("TestMember", 0);
    MemberSettings& member = *Member(0);
    Platform::GameObject* idle = member.DIGIDIKFeedbacks->GetGameObject();
    Platform::GameObject* jump = member.JumpingFeedbacks->GetGameObject();
    jump->SetActive(false);

    member.Jump();
    EXPECT_FALSE(idle->ActiveSelf());
    RunSeconds(0.1f);
    EXPECT_TRUE(jump->ActiveSelf());
    RunSeconds(0.9f);  // t = 1.0: a second jump
    member.Jump();
    RunSeconds(0.7f);  // t = 1.7
    EXPECT_FALSE(idle->ActiveSelf());
    RunSeconds(0.2f);  // t = 1.9: the first jump has ended and restored it
    EXPECT_TRUE(idle->ActiveSelf());
    RunSeconds(1.0f);  // t = 2.9: the second one has ended too
    EXPECT_TRUE(idle->ActiveSelf());
}

TEST_F(MemberSettingsTest, MembersListThemselvesWhileEnabled) {
    RegisterMember({});
    MakeGang("TestMember", 0);
    members->AddMember(2);
    ASSERT_EQ(gang->Members.size(), 3u);
    MemberSettings* middle = Member(1);
    middle->GetGameObject()->SetActive(false);
    ASSERT_EQ(gang->Members.size(), 2u);
    middle->GetGameObject()->SetActive(true);
    ASSERT_EQ(gang->Members.size(), 3u);
    EXPECT_EQ(Member(2), middle);  // re-enabled: now the last, so the next to go
}

TEST_F(MemberSettingsTest, AStandingGangHoldsTheSkinAtRest) {
    RegisterMember({});
    Platform::GameObject* track = world->CreateObject("Track");
    auto* follower = track->AddComponent<Platform::SplineFollower>();
    follower->Speed = 0.0f;
    MakeGang("TestMember", 0);
    gang->GetTransform()->SetParent(track->GetTransform(), false);
    Run(1);  // the member's first start
    Platform::Transform* skin = Member(0)->_CorrectSkin.Get();
    skin->SetLocalPosition({0.0f, 0.4f, 0.0f});
    Run(1);
    EXPECT_EQ(skin->LocalPosition(), glm::vec3(0.0f));

    follower->Speed = 5.0f;
    skin->SetLocalPosition({0.0f, 0.4f, 0.0f});
    Run(1);
    EXPECT_EQ(skin->LocalPosition(), glm::vec3(0.0f, 0.4f, 0.0f));
}

TEST_F(MemberSettingsTest, BeforePlayTheStartCameraFollowsTheChosenSkin) {
    auto* start = world->CreateObject("Start Camera")->AddComponent<Platform::VirtualCamera>();
    start->Lens.FieldOfView = 60.0f;
    world->CreateObject("Level Manager")
        ->AddComponent<Corvane::Managers::LevelManager>()
        ->StartSequenceCamera = start;
    MemberSpec spec;
    spec.skinFov = {65.0f, 70.0f, 80.0f};
    RegisterMember(spec);
    game->m_State = GameState::WaitingTapToPlay;
    MakeGang("TestMember", 0);
    RunSeconds(1.0f);
    EXPECT_NEAR(start->Lens.FieldOfView, 65.0f, 1e-3f);
    gang->IncreaseLocalMemberPower(100, "Power");
    RunSeconds(1.0f);
    EXPECT_NEAR(start->Lens.FieldOfView, 70.0f, 1e-3f);
    game->m_State = GameState::Playing;
    gang->IncreaseLocalMemberPower(200, "Power");
    RunSeconds(1.0f);
    EXPECT_NEAR(start->Lens.FieldOfView, 70.0f, 1e-3f);
}

// The hat follows the saved setting on every skin, within a frame.
TEST_F(MemberSettingsTest, TheHatShowsOnEverySkinOnceOwned) {
    RegisterMember({});
    MakeGang("TestMember", 0);
    members->AddMember(1);
    auto hatOf = [](MemberSettings& m, size_t skin) {
        return m.Skins[skin]->GetGameObject()->GetComponent<GunAmmoController>()->Hat.Get();
    };
    Run(1);
    EXPECT_FALSE(hatOf(*Member(0), 0)->ActiveSelf());

    Player().m_Data.m_Settings.IsHatOn = true;
    Run(1);
    EXPECT_TRUE(hatOf(*Member(0), 0)->ActiveSelf());
    EXPECT_TRUE(hatOf(*Member(1), 0)->ActiveSelf());
    // A later skin shows it as soon as it is chosen, as does a later member.
    gang->IncreaseLocalMemberPower(100, "Power");
    EXPECT_TRUE(hatOf(*Member(0), 1)->ActiveSelf());
    members->AddMember(1);
    EXPECT_TRUE(hatOf(*Member(2), 1)->ActiveSelf());

    Player().m_Data.m_Settings.IsHatOn = false;
    Run(1);
    EXPECT_FALSE(hatOf(*Member(0), 1)->ActiveSelf());
}

}  // namespace
}  // namespace GangCoreTest
