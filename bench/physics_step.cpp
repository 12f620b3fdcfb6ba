// One physics step of a level at full size and at two and four times that size: members (kinematic
// capsules in formation), track objects (still box triggers) and live bullets (sphere triggers), with
// members and bullets moved before each step as the game moves them; members and track objects have a
// behaviour that hears their contacts. Only the step is timed.
// Goal: 0.3 ms or less per step at 1x on one core, growing about linearly: the 4x case at most 4.5
// times the 1x time (compare them in one run). Every case times the same 600 steps (ten seconds of
// play) from the same start, so the three cover the same stretch of the walk past the track objects;
// left to pick their own step counts, they ended at different places of it with up to a tenth more or
// fewer contacts, which moved the ratio more than the code did.

#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace Platform;

constexpr float kStep = 1.0f / 60.0f;

// Members and track objects listen to their contacts as the game's do; bullets carry only a collider.
class ContactCounter final : public ObjectBehaviour {
public:
    int64_t contacts = 0;

protected:
    void OnTriggerEnter(Collider&) override { ++contacts; }
    void OnTriggerStay(Collider&) override { ++contacts; }
};

struct Level {
    World world;
    PhysicsSystem* physics = nullptr;
    std::vector<Transform*> members;
    std::vector<Transform*> bullets;
    float trackLength = 200.0f;
    float t = 0.0f;

    explicit Level(int scale) {
        world.Scenes().CreateScene("Level");
        physics = world.GetSystem<PhysicsSystem>();
        Random::Seed(5);
        trackLength = 200.0f * static_cast<float>(scale);
        // Members: a formation 15 wide, 0.6 apart, each its own kinematic body.
        for (int i = 0; i < 300 * scale; ++i) {
            GameObject* m = world.CreateObject("Member");
            m->GetTransform()->SetPosition(
                {static_cast<float>(i % 15) * 0.6f - 4.2f, 0.5f, -static_cast<float>(i / 15) * 0.6f});
            auto* capsule = m->AddComponent<CapsuleCollider>();
            capsule->radius = 0.25f;
            capsule->height = 1.0f;
            m->AddComponent<Rigidbody>();
            m->AddComponent<ContactCounter>();
            members.push_back(m->GetTransform());
        }
        // Track objects: gates, obstacles, pickups standing along the track.
        for (int i = 0; i < 150 * scale; ++i) {
            GameObject* o = world.CreateObject("Track");
            o->GetTransform()->SetPosition(
                {Random::Range(-4.0f, 4.0f), 0.5f, -Random::Range(0.0f, trackLength)});
            auto* box = o->AddComponent<BoxCollider>();
            box->size = {Random::Range(0.5f, 3.0f), 1.0f, Random::Range(0.3f, 1.0f)};
            box->isTrigger = true;
            o->AddComponent<ContactCounter>();
        }
        for (int i = 0; i < 2000 * scale; ++i) {
            GameObject* b = world.CreateObject("Bullet");
            b->GetTransform()->SetPosition(
                {Random::Range(-4.0f, 4.0f), 0.5f, -Random::Range(0.0f, trackLength)});
            auto* sphere = b->AddComponent<SphereCollider>();
            sphere->radius = 0.1f;
            sphere->isTrigger = true;
            bullets.push_back(b->GetTransform());
        }
    }

    void Move() {
        t += kStep;
        const float sway = std::sin(t) * 0.01f;
        for (Transform* m : members) {
            glm::vec3 p = m->LocalPosition();
            p.z -= 8.0f * kStep;
            p.x += sway;
            // Back to the start of the track like the bullets, so a long run keeps timing the same
            // busy scene instead of a formation that has walked off the end.
            if (p.z < -trackLength) p.z += trackLength;
            m->SetLocalPosition(p);
        }
        for (Transform* b : bullets) {
            glm::vec3 p = b->LocalPosition();
            p.z -= 30.0f * kStep;
            if (p.z < -trackLength) p.z += trackLength;
            b->SetLocalPosition(p);
        }
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    Level level(static_cast<int>(state.range(0)));
    for (int i = 0; i < 10; ++i) {  // settle the first contacts
        level.Move();
        level.physics->SimulatePhysics(level.world, kStep);
    }
    for (auto _ : state) {
        state.PauseTiming();
        level.Move();
        state.ResumeTiming();
        level.physics->SimulatePhysics(level.world, kStep);
    }
    state.counters["colliders"] = static_cast<double>(level.members.size() + level.bullets.size()) +
                                  150.0 * static_cast<double>(state.range(0));
    state.counters["contacts"] = static_cast<double>(level.physics->ContactCount());
}
constexpr int kStepsTimed = 600;
BENCHMARK(BM_PhysicsStep)->Arg(1)->Arg(2)->Arg(4)->Iterations(kStepsTimed)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
