/*
 * Checks how a particle effect drives the ParticleSystem bound to it: playing starts it or emits a
 * fixed burst, stopping ends emission, and resetting removes what is left. No frames are run, so
 * the results come from the calls themselves.
 */
#include <gtest/gtest.h>

#include "FeedbackTestSupport.h"
#include "platform/feedback/ParticlesEffect.h"

using namespace Platform;
using FeedbackTest::FeedbackFixture;

TEST_F(FeedbackFixture, ParticlesPlayAtThePlaysPositionStopAndClear) {
    GameObject* sparks = world.CreateObject("Sparks");
    auto* system = sparks->AddComponent<ParticleSystem>();
    system->rateOverTime = 100.0f;
    system->startLifetime = 5.0f;
    // Starts inactive so that the play has to activate the object as well as start the system.
    sparks->SetActive(false);
    FeedbackPlayer& player = MakePlayer();
    auto& effect = player.AddEffect<ParticlesEffect>("Sparks");
    effect.BoundParticleSystem = system;
    effect.MoveToPosition = true;
    player.Initialize();
    EXPECT_FALSE(system->IsPlaying());

    player.PlayFeedbacks({1, 2, 3}, 1.0f);
    EXPECT_TRUE(sparks->ActiveSelf());
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_EQ(sparks->GetTransform()->Position(), glm::vec3(1, 2, 3));
    // Without frames nothing is emitted by rate, so these two are the only live particles.
    system->Emit(2);  // as its simulation would
    player.StopFeedbacks();
    EXPECT_FALSE(system->IsEmitting());
    EXPECT_EQ(system->ParticleCount(), 2) << "stopping lets live particles finish";
    player.ResetFeedbacks();
    EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(FeedbackFixture, ParticlesCanEmitAFixedCountInstead) {
    GameObject* puff = world.CreateObject("Puff");
    auto* system = puff->AddComponent<ParticleSystem>();
    // Keeps the system from starting by itself, so the 7 particles can come only from the effect's
    // burst, which leaves continuous emission off.
    system->playOnAwake = false;
    FeedbackPlayer& player = MakePlayer();
    auto& effect = player.AddEffect<ParticlesEffect>("Puff");
    effect.BoundParticleSystem = system;
    effect.EmitCount = 7;
    player.PlayFeedbacks();
    EXPECT_EQ(system->ParticleCount(), 7);
    EXPECT_FALSE(system->IsEmitting());
}
