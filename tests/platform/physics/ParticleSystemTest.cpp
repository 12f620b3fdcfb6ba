/*
 * Drives particle systems through play, flight, impact and shutdown, checking particle counts,
 * velocities and the messages that hit objects receive. The Bullet helper builds a system that
 * waits for Play, so a test can still adjust its fields before stepping the world. Boxes from the
 * shared fixture carry a ContactLog: its action hook runs test code inside the hit callback, and
 * Take returns the lines it wrote. A particle covers 30 / 60 = 0.5 units a step, and the step
 * counts before each impact follow from that.
 */
#include <memory>

#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "platform/FieldCopy.h"
#include "platform/particles/ParticleSystem.h"

using namespace Platform;
using PhysicsTest::Lines;

namespace {

class Particles : public PhysicsTest::PhysicsFixture {
protected:
    // A bullet system at the origin firing along -z (the object's forward) at 30 units/s.
    ParticleSystem* Bullet(int32_t count = 1, const std::string& name = "Bullet") {
        // Set up before it is added, as content would be: adding it enables it.
        auto settings = std::make_unique<ParticleSystem>();
        // A system left to play on awake would emit its burst as soon as it is attached, and tests
        // that expect no particles before Play would fail.
        settings->playOnAwake = false;
        settings->startSpeed = 30.0f;
        settings->startLifetime = 2.0f;
        settings->collisionEnabled = true;
        // A single burst at time zero supplies the particles, so the count stays exact until one
        // of them dies.
        settings->bursts = {{0.0f, count}};
        // The object takes ownership through Attach; the returned pointer is good only as long as
        // that object lives.
        return static_cast<ParticleSystem*>(world.CreateObject(name)->Attach(std::move(settings)));
    }
};

TEST_F(Particles, PlayEmitsTheStartBurstAtOnce) {
    ParticleSystem* system = Bullet(3);
    EXPECT_EQ(system->ParticleCount(), 0);
    system->Play();
    EXPECT_EQ(system->ParticleCount(), 3);
    EXPECT_TRUE(system->IsPlaying());
    std::vector<Particle> particles;
    ASSERT_EQ(system->GetParticles(particles), 3);
    EXPECT_FLOAT_EQ(particles[0].velocity.z, -30.0f);
    EXPECT_FLOAT_EQ(particles[0].remainingLifetime, 2.0f);
    Step();
    system->GetParticles(particles);
    // One step of 1/60 s at -30 units/s moves the particle from 0 to -0.5.
    EXPECT_NEAR(particles[0].position.z, -0.5f, 1e-5f);
    EXPECT_NEAR(particles[0].remainingLifetime, 2.0f - 1.0f / 60.0f, 1e-5f);
}

TEST_F(Particles, PlayOnAwakeEmitsWhenCreated) {
    GameObject* object = world.CreateObject("Fx");
    auto* system = object->AddComponent<ParticleSystem>();
    EXPECT_EQ(system->ParticleCount(), 0);  // no bursts, no rate
    auto copy = std::make_unique<ParticleSystem>();
    // The copy is filled in while still unattached, so its burst is already in place when
    // attaching starts it. No Play or Step is needed for the five particles to appear.
    CopyFields(*system, *copy);
    copy->bursts = {{0.0f, 5}};
    GameObject* other = world.CreateObject("Fx2");
    other->Attach(std::move(copy));
    EXPECT_EQ(other->GetComponent<ParticleSystem>()->ParticleCount(), 5);
}

TEST_F(Particles, HitsReachTheHitObjectWithTheEmittersObjectAndTheirEvents) {
    auto* wall = Box("Wall", {0, 0, -5}, false);
    ParticleSystem* system = Bullet(2);
    system->Play();
    std::vector<ParticleCollisionEvent> events;
    int calls = 0;
    // The hook runs inside the step and captures wall, events and calls by reference, so they must
    // outlive the Step calls below. The events are read here because they last only for the step
    // that made them.
    wall->GetComponent<PhysicsTest::ContactLog>()->action =
        [&](PhysicsTest::ContactLog&, const std::string& kind, GameObject& emitter) {
            if (kind != "particle") return;
            ++calls;
            auto* from = emitter.GetComponent<ParticleSystem>();
            ASSERT_NE(from, nullptr);
            EXPECT_EQ(from->GetCollisionEvents(*wall->GetGameObject(), events), 2);
        };
    // The particles reach the wall face at z = -4.5 during the ninth step (0.5 per step).
    Step(8);
    // Eight steps bring the particles to z = -4.0, still half a unit short of the face.
    EXPECT_EQ(calls, 0);
    Step();
    EXPECT_EQ(calls, 1);  // once per hit object, however many particles
    EXPECT_EQ(Take(), (Lines{"Wall:particle:Bullet"}));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_NEAR(events[0].intersection.z, -4.5f, 1e-4f);
    EXPECT_NEAR(events[0].normal.z, 1.0f, 1e-5f);
    EXPECT_EQ(events[0].colliderComponent.Get(), wall);
    EXPECT_FLOAT_EQ(events[0].velocity.z, -30.0f);
    // They bounced: moving away now, and this step's events are gone next step.
    std::vector<Particle> particles;
    system->GetParticles(particles);
    EXPECT_GT(particles[0].velocity.z, 0.0f);
    Step();
    EXPECT_EQ(system->GetCollisionEvents(*wall->GetGameObject(), events), 0);
}

// The callback takes a copy of the live particles, edits one and hands the copy back; editing the
// copy alone would leave the system unchanged.
TEST_F(Particles, AHitCanShortenTheParticlesLifeByWritingItBack) {
    auto* wall = Box("Wall", {0, 0, -2}, false);
    ParticleSystem* system = Bullet(3);
    wall->GetComponent<PhysicsTest::ContactLog>()->action =
        [&](PhysicsTest::ContactLog&, const std::string& kind, GameObject& emitter) {
            if (kind != "particle") return;
            auto* from = emitter.GetComponent<ParticleSystem>();
            std::vector<Particle> live;
            const int32_t n = from->GetParticles(live, 3);
            ASSERT_GT(n, 0);
            // 0.01 s is less than one step (about 0.0167 s), so the particle outlasts the current
            // step and runs out in the following one.
            live[0].remainingLifetime = 0.01f;
            from->SetParticles(live, n);
        };
    system->Play();
    Step(2);
    EXPECT_EQ(system->ParticleCount(), 3);
    Step();  // all three reach the wall face at z = -1.5 in this step
    EXPECT_EQ(system->ParticleCount(), 3);
    Step();
    EXPECT_EQ(system->ParticleCount(), 2);  // the first one died at the next step
}

TEST_F(Particles, OnlySolidCollidersOnTheMaskAreHit) {
    Box("Trigger", {0, 0, -2}, true);
    auto* other = Box("OtherLayer", {0, 0, -4}, false);
    other->GetGameObject()->SetLayer(3);
    Box("Target", {0, 0, -6}, false);
    ParticleSystem* system = Bullet();
    // Clears bit 3 and leaves the other bits set, so the box on layer 3 is passed through. The
    // target's face at z = -5.5 is reached in step 11, within the 12 steps run.
    system->collisionMask = ~(1 << 3);
    system->Play();
    Step(12);
    EXPECT_EQ(Take(), (Lines{"Target:particle:Bullet"}));
}

TEST_F(Particles, ASystemCanDestroyItsObjectWhenFinished) {
    ParticleSystem* system = Bullet(1);
    system->collisionEnabled = false;
    system->startLifetime = 0.1f;
    // Emission ends after 3 steps, but the particle lives for 6. The object must therefore still
    // exist after 5 steps, while the particle flies, and be gone after 7.
    system->duration = 0.05f;
    system->stopAction = ParticleSystemStopAction::Destroy;
    Ref<GameObject> object(system->GetGameObject());
    system->Play();
    Step(5);
    EXPECT_TRUE(object);
    Step(2);
    EXPECT_FALSE(object);
}

TEST_F(Particles, DestroyingTheEmitterFromAHitCallbackIsSafe) {
    auto* wall = Box("Wall", {0, 0, -2}, false);
    ParticleSystem* system = Bullet(4);
    Ref<GameObject> emitter(system->GetGameObject());
    // The emitter is destroyed in the middle of handling its own four hits. The log line is
    // written before this hook runs, so the hit is still recorded, and only once.
    wall->GetComponent<PhysicsTest::ContactLog>()->action = [&](PhysicsTest::ContactLog&, const std::string&,
                                                                GameObject& from) { world.Destroy(&from); };
    system->Play();
    Step(6);
    EXPECT_EQ(Take(), (Lines{"Wall:particle:Bullet"}));
    EXPECT_FALSE(emitter);
}

TEST_F(Particles, LoopingRepeatsBurstsAndRateAddsUp) {
    ParticleSystem* system = Bullet(2);
    system->collisionEnabled = false;
    system->looping = true;
    system->duration = 0.5f;
    system->rateOverTime = 60.0f;
    system->startLifetime = 100.0f;
    system->Play();
    // Bursts at the start and at each of the two cycles that begin; about one particle per step from
    // the rate.
    Step(70);
    EXPECT_NEAR(system->ParticleCount(), 2 + 2 + 2 + 70, 1);
}

}  // namespace
