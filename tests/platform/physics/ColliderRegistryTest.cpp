// The collider list is shared by every world of the process: a world must number its colliders, and
// so break its ties, as the first world of the process did.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/ColliderRegistry.h"

using namespace Platform;

namespace {

struct SeamShot {
    std::vector<int32_t> slots;  // of the two boxes
    PhysicsTest::Lines contacts;
    std::string firstHit;  // the box the bullet hit first
};

// A bullet fired along the seam of two boxes side by side reaches both at the same distance; a box far
// down the track (and above the bullet's path) makes the track the sweep's axis, along which the two
// start at the same place.
SeamShot ShootAlongASeam() {
    World world;
    world.Scenes().CreateScene("Main");
    Time::SetFixedDeltaTime(1.0f / 60.0f);
    HeadlessHost host{world, 1.0f / 60.0f};
    SeamShot shot;
    for (const auto& [name, x] : {std::pair{"Left", -0.5f}, std::pair{"Right", 0.5f}}) {
        GameObject* object = world.CreateObject(name);
        object->GetTransform()->SetPosition({x, 0.0f, -5.0f});
        object->AddComponent<PhysicsTest::ContactLog>()->lines = &shot.contacts;
        shot.slots.push_back(ColliderRegistry::IndexOf(*object->AddComponent<BoxCollider>()));
    }
    GameObject* far = world.CreateObject("Far");
    far->GetTransform()->SetPosition({0.0f, 10.0f, -60.0f});
    far->AddComponent<BoxCollider>();
    auto settings = std::make_unique<ParticleSystem>();
    settings->playOnAwake = false;
    settings->startSpeed = 30.0f;
    settings->startLifetime = 2.0f;
    settings->collisionEnabled = true;
    settings->collisionRadius = 0.1f;
    settings->bursts = {{0.0f, 1}};
    ParticleSystem* bullet = settings.get();
    world.CreateObject("Bullet")->Attach(std::move(settings));
    bullet->Play();
    host.RunFrames(20);
    for (const std::string& line : shot.contacts)
        if (line.find(":particle:") != std::string::npos) {
            shot.firstHit = line;
            break;
        }
    return shot;
}

TEST(ColliderRegistry, AWorldAfterAnotherNumbersAndHitsItsCollidersAsTheFirstDid) {
    const SeamShot first = ShootAlongASeam();
    ASSERT_FALSE(first.firstHit.empty());
    // The first world freed its slots on the way out; the next one must not take them in the order
    // they were freed.
    const SeamShot second = ShootAlongASeam();
    EXPECT_EQ(second.slots, first.slots);
    EXPECT_EQ(second.firstHit, first.firstHit);
}

}  // namespace
