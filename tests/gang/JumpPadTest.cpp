// The jump pad: each member that runs onto it jumps once per pad.

#include <gtest/gtest.h>

#include "gang/GangCoreWorld.h"
#include "gang/JumperObjectController.h"
#include "platform/physics/Colliders.h"
#include "support/LogCapture.h"

namespace GangCoreTest {
namespace {

// The tests slide a trigger pad over a standing gang and count the jumps through the log. SetUp
// makes the gang, gives its members colliders and parks the pad 40 units ahead. MovePadOnto
// followed by a frame starts the contacts, and MovePadAway ends them so that a second crossing can
// begin. The pad's own record, read through HasJumped, is what limits a member to one jump.
class JumpPad : public GangCoreWorld {
protected:
    void SetUp() override {
        MakeGang(RegisterMember(MemberSpec{}), 0);
        Run(2);
        // The trigger needs a collider on the member to feel it. Members added after SetUp must be
        // given their own.
        for (const auto& member : gang->Members)
            member->GetGameObject()->AddComponent<Platform::SphereCollider>()->radius = 0.4f;
        Platform::GameObject* object = world->CreateObject("Pad");
        auto* box = object->AddComponent<Platform::BoxCollider>();
        box->isTrigger = true;
        box->size = {6, 2, 2};
        pad = object->AddComponent<JumperObjectController>();
        MovePadAway();
    }
    // The pad moves over the standing members (a moving trigger starts contacts like a moving member).
    void MovePadOnto() { pad->GetTransform()->SetPosition(gang->GetTransform()->Position()); }
    void MovePadAway() {
        pad->GetTransform()->SetPosition(gang->GetTransform()->Position() + glm::vec3(0, 0, -40));
    }
    // Only Info lines that read exactly "Jump" count, so other messages cannot raise the number.
    static size_t Jumps(const TestSupport::LogCapture& log) {
        size_t count = 0;
        for (const auto& line : log.lines)
            if (line.text == "Jump" && line.kind == Platform::LogKind::Info) ++count;
        return count;
    }
    bool IdleShown(size_t member) const {
        return Member(member)->DIGIDIKFeedbacks->GetGameObject()->ActiveSelf();
    }

    JumperObjectController* pad = nullptr;
};

TEST_F(JumpPad, AMemberJumpsOnceHoweverOftenItCrossesThePad) {
    TestSupport::LogCapture log;
    Run(2);
    ASSERT_TRUE(IdleShown(0));
    MovePadOnto();
    Run(1);
    EXPECT_EQ(Jumps(log), 1u);
    EXPECT_TRUE(pad->HasJumped(*Member(0)));
    EXPECT_FALSE(IdleShown(0)) << "the member's jump has started";

    // The contact has to end first, or moving the pad back would not be a new crossing.
    MovePadAway();
    Run(2);
    MovePadOnto();
    Run(2);
    EXPECT_EQ(Jumps(log), 1u);
    RunSeconds(2.0f);
    EXPECT_TRUE(IdleShown(0)) << "the one jump ended and brought the idle motion back";
}

TEST_F(JumpPad, EachMemberJumpsOnItsOwnAndOtherObjectsAreIgnored) {
    members->AddMember(1);
    Run(2);
    ASSERT_EQ(gang->Members.size(), 2u);
    Member(1)->GetGameObject()->AddComponent<Platform::SphereCollider>()->radius = 0.4f;
    // The rock has a collider and lies under the pad like the members, so a third jump would show
    // that it was taken for one.
    Platform::GameObject* rock = world->CreateObject("Rock");
    rock->AddComponent<Platform::SphereCollider>();
    rock->GetTransform()->SetPosition(gang->GetTransform()->Position());
    TestSupport::LogCapture log;
    MovePadOnto();
    Run(1);
    EXPECT_EQ(Jumps(log), 2u);
    EXPECT_TRUE(pad->HasJumped(*Member(0)));
    EXPECT_TRUE(pad->HasJumped(*Member(1)));
}

TEST_F(JumpPad, ACopyOfAPadStartsWithNobodyJumped) {
    MovePadOnto();
    Run(1);
    ASSERT_TRUE(pad->HasJumped(*Member(0)));
    // The source already lists the member. The copy is checked before a frame runs, so no contact
    // of its own can have been recorded yet.
    Platform::GameObject* copy = world->Instantiate(*pad->GetGameObject());
    EXPECT_FALSE(copy->GetComponent<JumperObjectController>()->HasJumped(*Member(0)));
}

}  // namespace
}  // namespace GangCoreTest
