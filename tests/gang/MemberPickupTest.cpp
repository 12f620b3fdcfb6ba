// The member pickup: it shows the skin of the gang's current strength (re-picked on the gang's power
// hooks and on a bought "Power" upgrade) and adds exactly one member when members run into it.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gang/CountIncreaseObjectController.h"
#include "gang/GangCoreWorld.h"
#include "gang/SkinWalk.h"
#include "platform/physics/Colliders.h"
#include "support/LogCapture.h"

namespace GangCoreTest {
namespace {

class MemberPickup : public GangCoreWorld {
protected:
    // A pickup at `position` with three display skins and a trigger box of the given size.
    CountIncreaseObjectController* MakePickup(glm::vec3 position, glm::vec3 size = {1, 2, 1}) {
        Platform::GameObject* object = world->CreateObject("Pickup");
        object->GetTransform()->SetPosition(position);
        for (int i = 0; i < 3; ++i)
            world->CreateObject("Look" + std::to_string(i), object->GetTransform());
        auto* box = object->AddComponent<Platform::BoxCollider>();
        box->isTrigger = true;
        box->size = size;
        auto* pickup = object->AddComponent<CountIncreaseObjectController>();
        for (int i = 0; i < 3; ++i)
            pickup->Skins.emplace_back(object->GetTransform()->GetChild(static_cast<size_t>(i)));
        return pickup;
    }
    static int Shown(const CountIncreaseObjectController& pickup) {
        int shown = -1;
        for (size_t i = 0; i < pickup.Skins.size(); ++i)
            if (pickup.Skins[i]->GetGameObject()->ActiveSelf()) {
                EXPECT_EQ(shown, -1) << "more than one skin shown";
                shown = static_cast<int>(i);
            }
        return shown;
    }
    static size_t ShownCount(const CountIncreaseObjectController& pickup) {
        size_t count = 0;
        for (const auto& skin : pickup.Skins)
            count += skin->GetGameObject()->ActiveSelf() ? 1 : 0;
        return count;
    }
    // Gives every member a body the pickup can feel.
    void GiveMembersColliders() {
        for (const auto& member : gang->Members)
            if (member && !member->GetComponent<Platform::SphereCollider>())
                member->GetGameObject()->AddComponent<Platform::SphereCollider>()->radius = 0.4f;
    }
};

TEST_F(MemberPickup, ShowsTheGangsStrengthATenthOfASecondAfterEnablingAndFollowsThePowerHooks) {
    Thresholds() = {0, 100, 300};
    SetUpgrade("Power", 20.0f);
    MakeGang("", 150);  // 170: between the second and third threshold
    CountIncreaseObjectController* pickup = MakePickup({0, 0, -50});
    Run(1);
    EXPECT_EQ(ShownCount(*pickup), 3u) << "the authored look stays until the first choice";
    Run(5);  // 0.12 s
    EXPECT_EQ(Shown(*pickup), 1);

    gang->IncreaseLocalMemberPower(150, "Power");  // 320
    EXPECT_EQ(Shown(*pickup), 2) << "at once, through OnPowerIncreased";
    gang->DecreaseLocalMemberPower(300, "Power");  // 20
    EXPECT_EQ(Shown(*pickup), 0) << "at once, through OnPowerDecreased";

    SetUpgrade("Power", 120.0f);  // 140
    AnnouncePurchase("Income");
    EXPECT_EQ(Shown(*pickup), 0) << "other upgrades change nothing";
    AnnouncePurchase("Power");
    EXPECT_EQ(Shown(*pickup), 1);
}

TEST_F(MemberPickup, SkinWalkStopsAtAReachedThresholdBeyondTheLastSkin) {
    struct Case {
        std::vector<int32_t> thresholds;
        float power;
        int expected;
    };
    const Case cases[] = {
        {{0, 100, 300}, 99.5f, 0},  {{0, 100, 300}, 100.0f, 1}, {{0, 100, 300, 600}, 700.0f, 2},
        {{0, 300, 100}, 200.0f, 2}, {{50, 100}, 10.0f, -1},     {{}, 10.0f, -1},
    };
    for (const Case& c : cases) {
        const std::optional<size_t> chosen = SkinWalk::ChooseSkin(c.power, c.thresholds, 3);
        EXPECT_EQ(chosen ? static_cast<int>(*chosen) : -1, c.expected) << c.power;
    }
}

TEST_F(MemberPickup, TwoMembersEnteringInOneStepAddOneMember) {
    const std::string member = RegisterMember(MemberSpec{});
    MakeGang(member, 0);
    members->AddMember(1);
    Run(2);
    ASSERT_EQ(gang->Members.size(), 2u);
    GiveMembersColliders();
    Run(1);
    // One box over both members: both contacts begin in the same step.
    CountIncreaseObjectController* pickup = MakePickup(gang->GetTransform()->Position(), {20, 4, 20});
    Run(1);
    EXPECT_TRUE(pickup->Entered());
    EXPECT_FALSE(pickup->GetGameObject()->ActiveSelf());
    EXPECT_EQ(gang->Members.size(), 3u);
    Run(5);
    EXPECT_EQ(gang->Members.size(), 3u);
}

TEST_F(MemberPickup, ObjectsThatAreNotMembersDoNotTakeIt) {
    MakeGang("", 0);
    CountIncreaseObjectController* pickup = MakePickup({0, 0, 0});
    Platform::GameObject* rock = world->CreateObject("Rock");
    rock->AddComponent<Platform::SphereCollider>();
    Run(3);
    EXPECT_FALSE(pickup->Entered());
    EXPECT_TRUE(pickup->GetGameObject()->ActiveSelf());
}

TEST_F(MemberPickup, ADisabledPickupNoLongerListensEvenWhenTheUpgradeManagerIsGone) {
    Thresholds() = {0, 100, 300};
    MakeGang("", 0);
    CountIncreaseObjectController* pickup = MakePickup({0, 0, -50});
    Run(10);
    ASSERT_EQ(Shown(*pickup), 0);
    // Level tear-down order: the upgrade manager may go first.
    world->Destroy(upgrades);
    pickup->SetEnabled(false);
    gang->IncreaseLocalMemberPower(500, "Power");
    EXPECT_EQ(Shown(*pickup), 0);
    // A destroyed pickup is not called either (the sanitizers would catch a call into freed memory).
    pickup->SetEnabled(true);
    world->Destroy(pickup->GetGameObject());
    gang->DecreaseLocalMemberPower(500, "Power");
    Run(10);
}

}  // namespace
}  // namespace GangCoreTest
