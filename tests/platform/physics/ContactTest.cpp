#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "platform/Random.h"
#include "platform/physics/Rigidbody.h"

using namespace Platform;
using PhysicsTest::Lines;

namespace {

class Contacts : public PhysicsTest::PhysicsFixture {};

TEST_F(Contacts, TriggerEnterStayExitOncePerStepOnBothObjects) {
    Box("Gate", {0, 0, 0}, true);
    auto* ball = Sphere("Ball", {-3, 0, 0}, false, 0.25f);
    Step();
    EXPECT_TRUE(Take().empty());
    // Two steps inside, then out.
    Move(ball, {0, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Lines{"Gate:enter:Ball", "Ball:enter:Gate"}));
    Move(ball, {0.1f, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Lines{"Gate:stay:Ball", "Ball:stay:Gate"}));
    Move(ball, {3, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Lines{"Gate:exit:Ball", "Ball:exit:Gate"}));
    Step(3);
    EXPECT_TRUE(Take().empty());
}

TEST_F(Contacts, StillPairsAreNotDiscoveredButStartedContactsStayWhileStill) {
    // Two still colliders overlapping from the start: a new collider counts as moving on its first
    // step, so the pair begins; afterwards nothing moves, yet stay keeps coming every step.
    Box("Gate", {0, 0, 0}, true);
    Sphere("Member", {0.2f, 0, 0}, false);
    Step();
    EXPECT_EQ(Take(), (Lines{"Gate:enter:Member", "Member:enter:Gate"}));
    Step(3);
    EXPECT_EQ(Take().size(), 6u);
    EXPECT_EQ(world.GetSystem<PhysicsSystem>()->ContactCount(), 1u);
}

TEST_F(Contacts, ChangingShapeFieldsCountsAsMoving) {
    // Nothing moves here; only the gate's size and centre change, and each change is noticed.
    auto* gate = Box("Gate", {0, 0, 0}, true);
    Sphere("Prop", {0.2f, 0, 0}, true);
    Step();
    Take();
    gate->size = glm::vec3(0.01f);
    gate->center = glm::vec3(-5, 0, 0);
    Step();
    EXPECT_EQ(Take(), (Lines{"Gate:exit:Prop", "Prop:exit:Gate"}));
    gate->size = glm::vec3(1.0f);
    gate->center = glm::vec3(0.0f);
    Step();
    EXPECT_EQ(Take(), (Lines{"Gate:enter:Prop", "Prop:enter:Gate"}));
}

TEST_F(Contacts, TwoMembersEnteringOnePickupInOneStepAreTwoEnters) {
    Box("Pickup", {0, 0, 0}, true);
    auto* a = Sphere("MemberA", {0, 0, 5}, false, 0.2f);
    auto* b = Sphere("MemberB", {0, 0, 6}, false, 0.2f);
    Step();
    Take();
    Move(b, {0.3f, 0, 0});
    Move(a, {-0.3f, 0, 0});
    Step();
    // New contacts in creation order of their colliders: (Pickup, A) before (Pickup, B).
    EXPECT_EQ(Take(), (Lines{"Pickup:enter:MemberA", "MemberA:enter:Pickup", "Pickup:enter:MemberB",
                             "MemberB:enter:Pickup"}));
}

TEST_F(Contacts, ExistingContactsReportBeforeNewOnes) {
    Box("Gate", {0, 0, 0}, true);
    auto* a = Sphere("A", {0, 0, 0}, false, 0.2f);
    auto* b = Sphere("B", {0, 0, 9}, false, 0.2f);
    Step();
    Take();
    Move(b, {0.1f, 0, 0});
    Move(a, {0.05f, 0, 0});
    Step();
    // The two solid spheres also begin to touch: a collision, not a trigger contact.
    EXPECT_EQ(Take(), (Lines{"Gate:stay:A", "A:stay:Gate", "Gate:enter:B", "B:enter:Gate", "A:center:B",
                             "B:center:A"}));
}

TEST_F(Contacts, SolidPairsGetCollisionsWithTheOtherSideAndAContact) {
    auto* wall = Box("Wall", {0, 0, 0}, false);
    auto* ball = Sphere("Ball", {0, 3, 0}, false, 0.5f);
    Step();
    Move(ball, {0, 0.9f, 0});
    Step();
    EXPECT_EQ(Take(), (Lines{"Wall:center:Ball", "Ball:center:Wall"}));
    auto* ballLog = ball->GetComponent<PhysicsTest::ContactLog>();
    ASSERT_EQ(ballLog->collisions.size(), 1u);
    const Collision& c = ballLog->collisions[0];
    EXPECT_EQ(c.collider.Get(), wall);
    EXPECT_EQ(c.gameObject.Get(), wall->GetGameObject());
    ASSERT_EQ(c.contacts.size(), 1u);
    EXPECT_NEAR(c.contacts[0].point.y, 0.5f, 1e-5f);   // top face of the wall
    EXPECT_NEAR(c.contacts[0].normal.y, 1.0f, 1e-5f);  // from the wall towards the ball
    // The ball moved 2.1 units down in 1/60 s; seen from the ball the wall moves up.
    EXPECT_NEAR(c.relativeVelocity.y, 2.1f * 60.0f, 1e-2f);
    Step();
    EXPECT_EQ(Take(), (Lines{"Wall:cstay:Ball", "Ball:cstay:Wall"}));
    Move(ball, {0, 3, 0});
    Step();
    EXPECT_EQ(Take(), (Lines{"Wall:cexit:Ball", "Ball:cexit:Wall"}));
    EXPECT_TRUE(ballLog->collisions.back().contacts.empty());
}

TEST_F(Contacts, CollidersOfOneObjectOrOneBodyNeverTouch) {
    auto* a = Box("Body", {0, 0, 0}, true);
    a->GetGameObject()->AddComponent<SphereCollider>();  // same object
    a->GetGameObject()->AddComponent<Rigidbody>();
    GameObject* child = world.CreateObject("Part", a->GetTransform());
    child->AddComponent<SphereCollider>();  // same body
    GameObject* loose = world.CreateObject("Loose");
    auto* looseLog = loose->AddComponent<PhysicsTest::ContactLog>();
    looseLog->lines = &lines;
    loose->AddComponent<SphereCollider>()->radius = 0.1f;
    Step();
    // Only the loose sphere touches the body's three colliders.
    EXPECT_EQ(world.GetSystem<PhysicsSystem>()->ContactCount(), 3u);
    for (const std::string& line : Take())
        EXPECT_NE(line.find("Loose"), std::string::npos) << line;
}

// Ending a contact by switching off either side: no exit, nothing more about it, and a new enter
// once it is back.
struct EndCase {
    const char* name;
    std::function<void(Collider&)> end;
    std::function<void(Collider&)> restore;
};

class EndingContacts : public PhysicsTest::PhysicsFixture, public ::testing::WithParamInterface<int> {};

TEST_P(EndingContacts, EndSilentlyAndBeginAgain) {
    const EndCase cases[] = {
        {"disable", [](Collider& c) { c.enabled = false; }, [](Collider& c) { c.enabled = true; }},
        {"deactivate", [](Collider& c) { c.GetGameObject()->SetActive(false); },
         [](Collider& c) { c.GetGameObject()->SetActive(true); }},
    };
    const EndCase& k = cases[GetParam()];
    SCOPED_TRACE(k.name);
    auto* gate = Box("Gate", {0, 0, 0}, true);
    auto* ball = Sphere("Ball", {0, 0, 0}, false, 0.2f);
    Step();
    EXPECT_EQ(Take().size(), 2u);
    for (Collider* side : {static_cast<Collider*>(gate), static_cast<Collider*>(ball)}) {
        k.end(*side);
        Step(2);
        EXPECT_TRUE(Take().empty());
        EXPECT_EQ(world.GetSystem<PhysicsSystem>()->ContactCount(), 0u);
        k.restore(*side);
        Step();
        EXPECT_EQ(Take(), (Lines{"Gate:enter:Ball", "Ball:enter:Gate"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Physics, EndingContacts, ::testing::Values(0, 1));

TEST_F(Contacts, DestroyingEitherSideEndsItsContactsWithoutCallbacks) {
    Box("Gate", {0, 0, 0}, true);
    auto* ball = Sphere("Ball", {0, 0, 0}, false, 0.2f);
    auto* other = Sphere("Other", {0.1f, 0, 0}, false, 0.2f);
    Step();
    Take();
    world.Destroy(ball->GetGameObject());
    Step(2);
    EXPECT_EQ(Take(), (Lines{"Gate:stay:Other", "Other:stay:Gate", "Gate:stay:Other", "Other:stay:Gate"}));
    world.Destroy(other);  // only the collider
    Step();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(world.GetSystem<PhysicsSystem>()->ContactCount(), 0u);
}

TEST_F(Contacts, SwitchingOffInsideACallbackStopsTheRestOfTheStepNamingIt) {
    // The pickup deactivates itself at its first enter: from then on no callback names it, not even
    // the first member's side of that pair; the members' own pair goes on.
    auto* pickup = Box("Pickup", {0, 0, 0}, true);
    pickup->GetComponent<PhysicsTest::ContactLog>()->action = [](PhysicsTest::ContactLog& self,
                                                                 const std::string& kind, GameObject&) {
        if (kind == "enter") self.GetGameObject()->SetActive(false);
    };
    Sphere("MemberA", {0.1f, 0, 0}, false, 0.2f);
    Sphere("MemberB", {-0.1f, 0, 0}, false, 0.2f);
    Step();
    EXPECT_EQ(Take(), (Lines{"Pickup:enter:MemberA", "MemberA:center:MemberB", "MemberB:center:MemberA"}));
    Step(2);
    EXPECT_EQ(Take(), (Lines{"MemberA:cstay:MemberB", "MemberB:cstay:MemberA", "MemberA:cstay:MemberB",
                             "MemberB:cstay:MemberA"}));
}

TEST_F(Contacts, DestroyingBothSidesFromInsideTheirCallbacksIsSafe) {
    auto* gate = Box("Gate", {0, 0, 0}, true);
    auto* ball = Sphere("Ball", {0, 0, 0}, false, 0.2f);
    auto destroy = [this](PhysicsTest::ContactLog& self, const std::string&, GameObject& other) {
        world.Destroy(&other);
        world.Destroy(self.GetGameObject());
    };
    gate->GetComponent<PhysicsTest::ContactLog>()->action = destroy;
    ball->GetComponent<PhysicsTest::ContactLog>()->action = destroy;
    Step(3);
    EXPECT_EQ(Take(), (Lines{"Gate:enter:Ball"}));
    EXPECT_EQ(world.GetSystem<PhysicsSystem>()->ContactCount(), 0u);
}

TEST_F(Contacts, AnObjectDestroyedByOneOfItsBehavioursIsToldNothingMore) {
    // The gate's first behaviour destroys the gate at its enter: its second behaviour, and the ball on
    // the other side of the pair, hear nothing of it, in this step or the next.
    auto* gate = Box("Gate", {0, 0, 0}, true);
    auto* second = gate->GetGameObject()->AddComponent<PhysicsTest::ContactLog>();
    second->lines = gate->GetComponent<PhysicsTest::ContactLog>()->lines;
    gate->GetComponent<PhysicsTest::ContactLog>()->action = [this](PhysicsTest::ContactLog& self,
                                                                   const std::string&, GameObject&) {
        world.Destroy(self.GetGameObject());
    };
    Sphere("Ball", {0, 0, 0}, false, 0.2f);
    Step(2);
    EXPECT_EQ(Take(), (Lines{"Gate:enter:Ball"}));
}

TEST_F(Contacts, TwoDimensionalTriggersOnlyMeetTwoDimensionalColliders) {
    GameObject* zone = Object("Zone", {0, 0, 5});
    zone->AddComponent<BoxCollider2D>()->isTrigger = true;
    GameObject* token = Object("Token", {3, 0, -5});
    token->AddComponent<CircleCollider2D>()->radius = 0.25f;
    Sphere("Ball3D", {0, 0, 5}, false);  // a 3D collider at the same place
    Step();
    Take();
    token->GetTransform()->SetPosition({0.3f, 0.2f, -5});  // z does not matter in 2D
    Step();
    EXPECT_EQ(Take(), (Lines{"Zone:enter2d:Token", "Token:enter2d:Zone"}));
    Step();
    EXPECT_EQ(Take(), (Lines{"Zone:stay2d:Token", "Token:stay2d:Zone"}));
    token->GetTransform()->SetPosition({3, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Lines{"Zone:exit2d:Token", "Token:exit2d:Zone"}));
}

TEST_F(Contacts, CollidersTellTheLayerAndTagOfTheirObject) {
    auto* box = Box("Thing", {0, 0, 0}, false);
    box->GetGameObject()->SetLayer(7);
    box->GetGameObject()->SetTag("Player");
    EXPECT_EQ(box->Layer(), 7);
    EXPECT_TRUE(box->CompareTag("Player"));
    EXPECT_FALSE(box->CompareTag("player"));
}

TEST_F(Contacts, CopiesOfAnObjectBringWorkingColliders) {
    auto* gate = Box("Gate", {0, 0, 0}, true);
    GameObject* copy = world.Instantiate(*gate->GetGameObject(), glm::vec3(10, 0, 0), glm::quat(1, 0, 0, 0));
    auto* copied = copy->GetComponent<BoxCollider>();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->isTrigger);
    copy->AddComponent<PhysicsTest::ContactLog>()->lines = &lines;
    Sphere("Ball", {10.2f, 0, 0}, false, 0.2f);
    Step();
    EXPECT_EQ(Take(), (Lines{"Gate(Clone):enter:Ball", "Ball:enter:Gate(Clone)"}));
}

// Which spheres of the crowd below have a behaviour; the others are triggers with nobody to tell, whose
// pairs among themselves are never followed (bullets), or solid ones that stay in the sorted sweep.
struct Listeners {
    const char* id;  // the test's name
    const char* name;
    bool (*listens)(int i);
    bool (*trigger)(int i);
};

const Listeners kListeners[] = {
    {"AllListen", "every sphere listens", [](int) { return true; }, [](int) { return true; }},
    {"QuietTriggers", "one in four listens, the rest are quiet triggers", [](int i) { return i % 4 == 0; },
     [](int) { return true; }},
    {"QuietSolidsAndTriggers", "one in four listens, quiet ones solid and triggers",
     [](int i) { return i % 4 == 0; }, [](int i) { return i % 3 != 0; }},
};

class ManyColliders : public PhysicsTest::PhysicsFixture, public ::testing::WithParamInterface<Listeners> {};

TEST_P(ManyColliders, FindTheSamePairsAsATestOfEveryPair) {
    // The broadphase must not lose or invent pairs: compare its contacts with a full check of every
    // pair with someone to tell.
    {
        const Listeners& who = GetParam();
        SCOPED_TRACE(who.name);
        Random::Seed(7);
        std::vector<SphereCollider*> spheres;
        std::vector<bool> listens;
        for (int i = 0; i < 300; ++i) {
            GameObject* o = world.CreateObject("S");
            listens.push_back(who.listens(i));
            if (listens.back()) o->AddComponent<PhysicsTest::ContactLog>();  // one that writes nowhere
            o->GetTransform()->SetPosition(
                {Random::Range(-6.0f, 6.0f), Random::Range(-2.0f, 2.0f), Random::Range(-6.0f, 6.0f)});
            auto* s = o->AddComponent<SphereCollider>();
            s->radius = Random::Range(0.05f, 1.5f);  // some span many others
            s->isTrigger = who.trigger(i);
            spheres.push_back(s);
        }
        GameObject* big = world.CreateObject("Big");
        big->AddComponent<BoxCollider>()->size = glm::vec3(40, 0.5f, 40);  // far longer than the rest
        big->AddComponent<PhysicsTest::ContactLog>();
        auto expected = [&] {
            size_t count = 0;
            for (size_t i = 0; i < spheres.size(); ++i) {
                const glm::vec3 pi = spheres[i]->GetTransform()->Position();
                if (std::abs(pi.y) <= 0.25f + spheres[i]->radius) ++count;  // against the big box
                for (size_t j = i + 1; j < spheres.size(); ++j) {
                    if (!listens[i] && !listens[j]) continue;
                    const glm::vec3 pj = spheres[j]->GetTransform()->Position();
                    const float r = spheres[i]->radius + spheres[j]->radius;
                    if (glm::dot(pi - pj, pi - pj) <= r * r) ++count;
                }
            }
            return count;
        };
        Step();
        EXPECT_EQ(world.GetSystem<PhysicsSystem>()->ContactCount(), expected());
        // Small moves and far jumps across the crowd (as bullets wrapping along a track), some standing
        // still; now and then a quiet sphere gains a behaviour and joins the sorted ones (moving, so that
        // its pairs with still ones are looked for).
        for (int round = 0; round < 6; ++round) {
            for (size_t i = 0; i < spheres.size(); ++i) {
                SphereCollider* s = spheres[i];
                const bool gains = !listens[i] && i % 10 == static_cast<size_t>(round);
                const float roll = gains ? 0.5f : Random::Value();
                glm::vec3 p = s->GetTransform()->Position();
                if (roll < 0.2f)
                    p = {Random::Range(-6.0f, 6.0f), Random::Range(-2.0f, 2.0f), Random::Range(-6.0f, 6.0f)};
                else if (roll < 0.7f)
                    p += glm::vec3(Random::Range(-0.3f, 0.3f), 0.0f, Random::Range(-0.3f, 0.3f));
                s->GetTransform()->SetPosition(p);
                if (gains) {
                    s->GetGameObject()->AddComponent<PhysicsTest::ContactLog>();
                    listens[i] = true;
                }
            }
            Step();
            EXPECT_EQ(world.GetSystem<PhysicsSystem>()->ContactCount(), expected()) << "round " << round;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Contacts, ManyColliders, ::testing::ValuesIn(kListeners),
                         [](const ::testing::TestParamInfo<Listeners>& info) {
                             return std::string(info.param.id);
                         });

TEST_F(Contacts, PairsWithNobodyToTellAreNotFollowedUntilOneSideHasABehaviour) {
    // Two bullets (colliders only) overlap: no contact is kept for them.
    GameObject* first = world.CreateObject("First");
    GameObject* second = world.CreateObject("Second");
    second->GetTransform()->SetPosition({0.1f, 0, 0});
    for (GameObject* bullet : {first, second}) {
        auto* sphere = bullet->AddComponent<SphereCollider>();
        sphere->radius = 0.2f;
        sphere->isTrigger = true;
    }
    auto* physics = world.GetSystem<PhysicsSystem>();
    Step();
    EXPECT_EQ(physics->ContactCount(), 0u);

    // One of them gains a behaviour while they overlap: it hears the contact begin, then stay.
    second->AddComponent<PhysicsTest::ContactLog>()->lines = &lines;
    first->GetTransform()->SetPosition({0.05f, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Lines{"Second:enter:First"}));
    Step();
    EXPECT_EQ(Take(), (Lines{"Second:stay:First"}));
    EXPECT_EQ(physics->ContactCount(), 1u);
}

TEST_F(Contacts, ObjectsAreToldOnceTheyHaveABehaviourAndSkippedOnceItIsGone) {
    // The bullets carry only their colliders at first: the gate hears of them, they hear nothing.
    auto* gate = Box("Gate", {0, 0, 0}, true);
    GameObject* first = world.CreateObject("First");
    first->GetTransform()->SetPosition({-0.2f, 0, 0});
    first->AddComponent<SphereCollider>()->radius = 0.1f;
    GameObject* second = world.CreateObject("Second");
    second->GetTransform()->SetPosition({0.2f, 0, 0});
    second->AddComponent<SphereCollider>()->radius = 0.1f;
    Step();
    EXPECT_EQ(Take(), (Lines{"Gate:enter:First", "Gate:enter:Second"}));

    // A behaviour added by a callback is told of the pairs reported after it in the same step.
    gate->GetComponent<PhysicsTest::ContactLog>()->action = [&](PhysicsTest::ContactLog&, const std::string&,
                                                                GameObject& other) {
        if (&other == first && !second->GetComponent<PhysicsTest::ContactLog>())
            second->AddComponent<PhysicsTest::ContactLog>()->lines = &lines;
    };
    Step();
    EXPECT_EQ(Take(), (Lines{"Gate:stay:First", "Gate:stay:Second", "Second:stay:Gate"}));

    // Destroyed, it stops hearing at once; a new one hears again.
    gate->GetComponent<PhysicsTest::ContactLog>()->action = nullptr;
    world.Destroy(second->GetComponent<PhysicsTest::ContactLog>());
    Step();
    EXPECT_EQ(Take(), (Lines{"Gate:stay:First", "Gate:stay:Second"}));
    second->AddComponent<PhysicsTest::ContactLog>()->lines = &lines;
    Step();
    EXPECT_EQ(Take(), (Lines{"Gate:stay:First", "Gate:stay:Second", "Second:stay:Gate"}));
}

}  // namespace
