// The shipped gang templates: the gang starts with one member placed by its layout group, the
// member's skins follow the content's power thresholds one to one, each skin has its gun's muzzle
// point, hat and bullets, the fire cycle is wired to CreateBullet, the bullets are colliding particle
// systems, and the multiplier-platform row carries X1 to X10.

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gang/FakeGroundController.h"
#include "gang/GangCoreWorld.h"
#include "gang/GunAmmoController.h"
#include "gang/PowerIndicatorManager.h"
#include "platform/TextLabel.h"
#include "platform/feedback/EventsEffect.h"
#include "platform/feedback/PositionEffect.h"
#include "platform/feedback/RotationEffect.h"
#include "platform/particles/ParticleSystem.h"
#include "support/LogCapture.h"

namespace GangCoreTest {
namespace {

// Checks the shipped templates against what the gameplay code looks up in them by name, child
// position and type. Most checks read the template objects directly; the gang and the multiplier
// row are instantiated, because their behaviour shows only in a live copy. The base fixture
// supplies the world, the game state and short thresholds of its own, which a test replaces before
// it makes a gang.
class GangContentTest : public GangCoreWorld {
protected:
    Platform::GameObject* Template(const std::string& name) { return world->Templates().Get(name); }
};

TEST_F(GangContentTest, TheContentThresholdsAscendAndMatchTheMemberSkins) {
    // The fixture replaced the thresholds in memory; the file's own values are read from the file.
    std::ifstream file(std::string(GR_CONTENT_DIR) + "/Programming/Assets/Data/RemoteVariables.json");
    // Stops here with a clear failure if the file cannot be opened, before the parser meets an
    // empty stream.
    ASSERT_TRUE(file.good());
    const Platform::Json remote = Platform::Json::parse(file);
    const std::vector<int32_t> thresholds =
        remote.at("m_Parameters").at("PowerRequarementsForLevelUp").get<std::vector<int32_t>>();
    Platform::GameObject* member = Template("Member");
    ASSERT_NE(member, nullptr);
    const auto* settings = member->GetComponent<MemberSettings>();
    ASSERT_NE(settings, nullptr);
    // One threshold per skin: the position of a threshold in the list is the index of the skin it
    // unlocks, so adding a skin means adding a threshold.
    EXPECT_EQ(thresholds.size(), settings->Skins.size());
    ASSERT_FALSE(thresholds.empty());
    EXPECT_EQ(thresholds.front(), 0) << "every gang must reach the first skin";
    // Strictly ascending: two equal thresholds would leave the earlier skin without a power range
    // of its own, so equality fails too.
    for (size_t i = 1; i < thresholds.size(); ++i)
        EXPECT_LT(thresholds[i - 1], thresholds[i]);
}

TEST_F(GangContentTest, EverySkinHasItsGunMuzzleHatAndBullets) {
    Platform::GameObject* member = Template("Member");
    ASSERT_NE(member, nullptr);
    const auto* settings = member->GetComponent<MemberSettings>();
    ASSERT_GE(settings->Skins.size(), 4u);
    for (const auto& skinRef : settings->Skins) {
        Platform::Transform* skin = skinRef.Get();
        ASSERT_NE(skin, nullptr);
        SCOPED_TRACE(skin->GetGameObject()->Name());
        // The gun is found by position, as the fourth child, and the muzzle by name below it.
        // Reordering a skin's children breaks this even when all of them are still there. The
        // count is asserted first so that GetChild(3) is in range.
        ASSERT_GT(skin->ChildCount(), 3u);
        EXPECT_NE(skin->GetChild(3)->Find("bullet_point"), nullptr);
        const auto* ammo = skin->GetGameObject()->GetComponent<GunAmmoController>();
        ASSERT_NE(ammo, nullptr);
        EXPECT_TRUE(ammo->Bullet_Base);
        EXPECT_TRUE(ammo->Bullet_Spread);
        ASSERT_TRUE(ammo->Hat);
        // The hat must belong to this skin; a reference copied from another skin would still be
        // set but fail here.
        EXPECT_TRUE(ammo->Hat->GetTransform()->IsChildOf(*skin));
        EXPECT_FALSE(ammo->Hat->ActiveSelf());
    }
    const auto* controller = member->GetComponent<MemberController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->FireFeedbacks);
    EXPECT_NE(controller->FireFeedbacks->FindEffect<Platform::RotationEffect>("Rotation"), nullptr);
    const auto* shots = controller->FireFeedbacks->FindEffect<Platform::EventsEffect>("Events");
    ASSERT_NE(shots, nullptr);
    EXPECT_TRUE(shots->RepeatForever);
    // Each shot makes a bullet and plays the shot's sound.
    ASSERT_EQ(shots->PlayEvents.bindings.size(), 2u);
    // Bindings name their method and component as text, so renaming either in the code compiles
    // but leaves the template pointing at nothing. These checks catch that.
    EXPECT_EQ(shots->PlayEvents.bindings[0].method, "CreateBullet");
    EXPECT_EQ(shots->PlayEvents.bindings[0].component, "MemberController");
    EXPECT_EQ(shots->PlayEvents.bindings[1].method, "PlayFeedbacks");
    EXPECT_EQ(shots->PlayEvents.bindings[1].component, "FeedbackPlayer");
    EXPECT_TRUE(controller->BulletHolder);
    ASSERT_TRUE(settings->DIGIDIKFeedbacks);
    // The effect is taken by index and not by label, so the position effect has to stay first in
    // the idle player.
    EXPECT_NE(dynamic_cast<Platform::PositionEffect*>(settings->DIGIDIKFeedbacks->GetEffect(0)), nullptr);
    EXPECT_TRUE(settings->JumpingFeedbacks);
    EXPECT_TRUE(settings->EvolveFeedbacks);
    for (const char* bullet : {"Bullet", "BulletSpread"}) {
        Platform::GameObject* b = Template(bullet);
        ASSERT_NE(b, nullptr) << bullet;
        const auto* particles = b->GetComponent<Platform::ParticleSystem>();
        ASSERT_NE(particles, nullptr) << bullet;
        EXPECT_TRUE(particles->collisionEnabled) << bullet;
        // Each shot makes a new bullet object, so a bullet has to destroy itself when its
        // particles stop, or bullets would pile up during play.
        EXPECT_EQ(particles->stopAction, Platform::ParticleSystemStopAction::Destroy) << bullet;
    }
}

TEST_F(GangContentTest, TheGangTemplateStartsWithOneMemberAndFiresWhenPlayStarts) {
    // Replaces the fixture's 0, 100, 300, under which a starting power of 1000 would already reach
    // the third skin. Here 1000 lies below 1300 and gives skin 0, and 2000 meets the third
    // threshold exactly and gives skin 2.
    Thresholds() = {0, 1300, 2000, 3000};
    Parameters().m_CharacterStopAction = false;
    game->m_State = GameState::WaitingTapToPlay;
    TestSupport::LogCapture log;
    Platform::GameObject* source = Template("Gang");
    ASSERT_NE(source, nullptr);
    Platform::GameObject* root = world->Instantiate(*source);
    // The fixture's own pointers are set to this copy because Member() reads its members through
    // gang.
    gang = root->GetComponent<GangSettings>();
    members = root->GetComponent<GangMemberController>();
    ASSERT_NE(gang, nullptr);
    ASSERT_NE(members, nullptr);
    EXPECT_EQ(gang->LocalMemberPower, 1000);
    ASSERT_EQ(gang->Members.size(), 1u);
    MemberSettings& member = *Member(0);
    EXPECT_EQ(member.GetTransform()->Parent(), members->Layout.Get());
    EXPECT_EQ(ActiveSkin(member), 0);
    EXPECT_EQ(member.MemberController()->BulletHolder->LocalPosition().y, MemberController::kMuzzleHeight);
    EXPECT_NE(PowerIndicatorManager::Instance(), nullptr);

    Run(5);
    EXPECT_EQ(PowerIndicatorManager::Instance()->PowerText->text, "1K");
    // The state is set by hand before the event, since the fixture's game manager is disabled and
    // does not move on to Playing by itself.
    game->m_State = GameState::Playing;
    Raise("PlayStart");
    Run(1);
    EXPECT_GE(CountObjects("Bullet"), 1u);

    // Two more members make three, and they join before the power doubles, so the loop below
    // checks that the change reaches the new ones as well as the first.
    members->AddMember(2);
    gang->MultiplyLocalMemberPower(2, "Power");  // 2000: the third skin
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(ActiveSkin(*Member(i)), 2);
    Run(20);
    // The templates load and run without errors.
    EXPECT_EQ(log.Count(Platform::LogKind::Error), 0u);
    EXPECT_EQ(log.Count(Platform::LogKind::Exception), 0u);
    // The two counts only say how many errors there were; this adds the text of each to the
    // failure output.
    for (const auto& line : log.lines)
        if (line.kind == Platform::LogKind::Error || line.kind == Platform::LogKind::Exception)
            ADD_FAILURE() << line.text;
}

TEST_F(GangContentTest, TheMultiplierRowCarriesXOneToXTen) {
    Platform::GameObject* row = Template("MultiplierPlatforms");
    ASSERT_NE(row, nullptr);
    // A live copy is needed because a platform writes its resting colour into the property block
    // when it is enabled, and the last check compares the two.
    Platform::GameObject* copy = world->Instantiate(*row);
    ASSERT_EQ(copy->GetTransform()->ChildCount(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        Platform::GameObject* platform = copy->GetTransform()->GetChild(i)->GetGameObject();
        const auto* ground = platform->GetComponent<FakeGroundController>();
        ASSERT_NE(ground, nullptr);
        // Child order carries the meaning: child 0 must be X1 and child 9 X10, in both the
        // object's name and its caption.
        const std::string caption = "X" + std::to_string(i + 1);
        EXPECT_EQ(platform->Name(), caption);
        ASSERT_TRUE(ground->MultiplyText);
        EXPECT_EQ(ground->MultiplyText->text, caption);
        ASSERT_TRUE(ground->GraphicsRenderer);
        EXPECT_EQ(ground->GraphicsRenderer->PropertyBlock().GetColor(FakeGroundController::kColorProperty),
                  ground->RuntimeColor);
    }
}

}  // namespace
}  // namespace GangCoreTest
