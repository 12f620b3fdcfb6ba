/*
 * Checks that contact messages sent to an object come out of its emitter's signals with the same
 * contact and the emitter's own object. The world's Send functions stand in for physics, so no
 * shapes or movement are needed. Handlers write a line into one shared list, which lets a test
 * compare order, arguments and count in a single step. The later tests cover the life of a
 * connection: removing one by id, tying it to a component's enabled state, and leaving it behind
 * when the object is copied.
 */
#include "core/CollisionEmitter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CoreTestSupport.h"

namespace {

using Corvane::Core::CollisionEmitter;
using Platform::Collider;
using Platform::Collider2D;
using Platform::Collision;
using Platform::GameObject;

// Empty concrete colliders are enough, since the tests pass them by reference and compare only
// their addresses.
struct BoxCollider final : Collider {};
struct BoxCollider2D final : Collider2D {};

class CollisionEmitterTest : public CoreTest::CoreFixture {
protected:
    CollisionEmitterTest() {
        emitterObject = world.CreateObject("Obstacle");
        emitter = emitterObject->AddComponent<CollisionEmitter>();
        GameObject* bullet = world.CreateObject("Bullet");
        // Both colliders sit on the same bullet, so the 3D and 2D messages differ in the collider
        // passed and not in the object it belongs to.
        other = bullet->AddComponent<BoxCollider>();
        other2D = bullet->AddComponent<BoxCollider2D>();
        collision.collider = other;
        collision.gameObject = bullet;
    }

    // Connects a recorder to every slot; each notes its slot, the contact it got and the object.
    void ListenToAll() {
        // The outer lambda fixes the slot name and returns the real handler. Handlers compare
        // addresses, so a contact passed on as a copy would be recorded as " ?" and fail the
        // comparison. Keeping the name as a bare pointer works because the callers pass string
        // literals, which outlive the handlers.
        auto onCollision = [this](const char* slot) {
            return [this, slot](const Collision& c, GameObject& self) {
                heard.push_back(std::string(slot) + (&c == &collision ? " collision" : " ?") +
                                (&self == emitterObject ? " from Obstacle" : " ?"));
            };
        };
        auto onTrigger = [this](const char* slot) {
            return [this, slot](Collider& c, GameObject& self) {
                heard.push_back(std::string(slot) + (&c == other ? " collider" : " ?") +
                                (&self == emitterObject ? " from Obstacle" : " ?"));
            };
        };
        emitter->onCollisionEnter.Connect(onCollision("collision enter"));
        emitter->onCollisionStay.Connect(onCollision("collision stay"));
        emitter->onCollisionExit.Connect(onCollision("collision exit"));
        emitter->onTriggerEnter.Connect(onTrigger("trigger enter"));
        emitter->onTriggerStay.Connect(onTrigger("trigger stay"));
        emitter->onTriggerExit.Connect(onTrigger("trigger exit"));
        // Of the three 2D messages only the enter one gets a listener here.
        emitter->onTriggerEnter2D.Connect([this](Collider2D& c, GameObject& self) {
            heard.push_back(std::string("trigger enter 2D") + (&c == other2D ? " collider" : " ?") +
                            (&self == emitterObject ? " from Obstacle" : " ?"));
        });
    }

    void SendAll() {
        world.SendCollisionEnter(*emitterObject, collision);
        world.SendCollisionStay(*emitterObject, collision);
        world.SendCollisionExit(*emitterObject, collision);
        world.SendTriggerEnter(*emitterObject, *other);
        world.SendTriggerStay(*emitterObject, *other);
        world.SendTriggerExit(*emitterObject, *other);
        world.SendTriggerEnter2D(*emitterObject, *other2D);
        // The 2D stay and exit messages are sent although nothing listens for them, so nine sends
        // are expected to give seven recorded lines.
        world.SendTriggerStay2D(*emitterObject, *other2D);
        world.SendTriggerExit2D(*emitterObject, *other2D);
    }

    GameObject* emitterObject;
    CollisionEmitter* emitter;
    BoxCollider* other;
    BoxCollider2D* other2D;
    Collision collision;
    std::vector<std::string> heard;
};

TEST_F(CollisionEmitterTest, EveryContactReachesItsSlotWithTheContactAndTheEmittersObject) {
    ListenToAll();
    SendAll();
    // Comparing the whole list also proves the order and that no message was delivered twice or to
    // a second slot.
    EXPECT_EQ(heard, (std::vector<std::string>{
                         "collision enter collision from Obstacle", "collision stay collision from Obstacle",
                         "collision exit collision from Obstacle", "trigger enter collider from Obstacle",
                         "trigger stay collider from Obstacle", "trigger exit collider from Obstacle",
                         "trigger enter 2D collider from Obstacle"}));
}

TEST_F(CollisionEmitterTest, WithoutCallbacksEveryContactIsIgnored) {
    SendAll();
    // A message that failed with no listener could have disabled the emitter, so a frame is run
    // before its state is checked.
    host.RunFrames(1);
    EXPECT_TRUE(emitter->IsActiveAndEnabled());
}

TEST_F(CollisionEmitterTest, ARemovedCallbackHearsNoMore) {
    int first = 0;
    int second = 0;
    // The id is kept because it is what picks out one callback among several on the same signal.
    const Platform::ConnectionId id =
        emitter->onTriggerEnter.Connect([&](Collider&, GameObject&) { ++first; });
    emitter->onTriggerEnter.Connect([&](Collider&, GameObject&) { ++second; });
    world.SendTriggerEnter(*emitterObject, *other);
    emitter->onTriggerEnter.Disconnect(id);
    world.SendTriggerEnter(*emitterObject, *other);
    // The first callback hears only the send before its removal; the second hears both, so
    // removing one leaves its neighbour connected.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

// The way game components use it: listen to an object they do not sit on while they are enabled.
struct HitCounter final : Platform::ObjectBehaviour {
    Platform::Ref<CollisionEmitter> source;
    int hits = 0;
    Platform::ScopedConnection connection;
    // source must be set before this runs, because it is dereferenced at once. The scoped
    // connection keeps the signal together with the id, so it can disconnect later without further
    // arguments.
    void OnEnable() override {
        connection = Platform::ScopedConnection(
            source->onTriggerEnter,
            source->onTriggerEnter.Connect([this](Collider&, GameObject&) { ++hits; }));
    }
    // The callback captures this component, so it must be dropped when the component stops
    // listening; enabling again makes a new connection.
    void OnDisable() override { connection.Reset(); }
};

TEST_F(CollisionEmitterTest, AComponentElsewhereHearsContactsWhileEnabled) {
    GameObject* counterObject = world.CreateObject("Counter");
    // Keeps OnEnable from running inside AddComponent, when source would still be empty.
    // Activating the object after source is assigned triggers the connection.
    counterObject->SetActive(false);
    auto* counter = counterObject->AddComponent<HitCounter>();
    counter->source = emitter;
    counterObject->SetActive(true);

    world.SendTriggerEnter(*emitterObject, *other);
    // Runs OnDisable, which disconnects, so the second send is not counted and the signal ends up
    // empty.
    counter->SetEnabled(false);
    world.SendTriggerEnter(*emitterObject, *other);
    EXPECT_EQ(counter->hits, 1);
    EXPECT_TRUE(emitter->onTriggerEnter.Empty());
}

TEST_F(CollisionEmitterTest, ACopyStartsWithoutTheOriginalsCallbacks) {
    int heardCount = 0;
    emitter->onTriggerEnter.Connect([&](Collider&, GameObject&) { ++heardCount; });
    GameObject* copy = world.Instantiate(*emitterObject);
    ASSERT_NE(copy->GetComponent<CollisionEmitter>(), nullptr);
    EXPECT_TRUE(copy->GetComponent<CollisionEmitter>()->onTriggerEnter.Empty());
    // Sent to the copy, not the original: the original's listener is still connected but must not
    // hear contacts of another object.
    world.SendTriggerEnter(*copy, *other);
    EXPECT_EQ(heardCount, 0);
}

}  // namespace
