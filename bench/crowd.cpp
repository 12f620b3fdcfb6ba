// The crowd scene, headless: 300 members moved by their own per-frame components, 2,000 sphere-trigger
// bullets moved by one manager along a 200-unit track, 50 box triggers that catch bullets. Prints one
// line: frames=N members=M bullets=B boxes=X hits=H wall_ms=W per_frame_ms=P. Goal: 0.10 ms per frame.
//
// A plain program (its own main), built as bench_crowd with the other benchmarks. It also accepts the
// Google Benchmark flags that scripts/test passes to every bench_* program; given one of them and no
// --frames it runs a short pass only.
//
//   bench_crowd [--frames N] [--members M] [--bullets B] [--boxes X] [--seed S]

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/HeadlessHost.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/physics/Colliders.h"

namespace {

using namespace Platform;

// The track runs from z = 0 down to z = -200. At 30 units a second a bullet moves 0.5 a frame and
// needs 400 frames for a full lap.
constexpr float kTrackLength = 200.0f;
constexpr float kBulletSpeed = 30.0f;
constexpr float kMemberSpeed = 8.0f;

// Braces evaluate their values left to right, so x is drawn before z and the same seed gives the
// same positions.
glm::vec3 BulletSpawn() {
    return {Random::Range(-4.0f, 4.0f), 0.5f, Random::Range(-kTrackLength, 0.0f)};
}

// Has no collider, so it costs only its hook and a transform write. All members add the same sway
// in a frame, which keeps the formation's shape, and they walk on without wrapping.
class Member final : public ObjectBehaviour {
protected:
    void OnUpdate() override {
        Transform& t = *GetTransform();
        glm::vec3 p = t.LocalPosition();
        p.z -= kMemberSpeed * Time::DeltaTime();
        p.x += std::sin(Time::TimeSinceStart()) * 0.01f;
        t.SetLocalPosition(p);
    }
};

// Moves the whole list from a single hook. The raw pointers stay valid because a hit bullet is
// moved to a new place, not destroyed, which also keeps the bullet count constant through the run.
class BulletManager final : public ObjectBehaviour {
public:
    std::vector<Transform*> bullets;
    int64_t hits = 0;

    void Hit(Collider& bullet) {
        ++hits;
        bullet.GetTransform()->SetLocalPosition(BulletSpawn());
    }

protected:
    void OnUpdate() override {
        const float step = kBulletSpeed * Time::DeltaTime();
        for (Transform* t : bullets) {
            glm::vec3 p = t->LocalPosition();
            p.z -= step;
            // Adding the length instead of setting zero keeps the overshoot: -200.3 becomes -0.3,
            // so the spacing between bullets survives the wrap.
            if (p.z < -kTrackLength) p.z += kTrackLength;
            t->SetLocalPosition(p);
        }
    }
};

// On each box: a bullet entering it is a hit.
class BulletCatcher final : public ObjectBehaviour {
public:
    // Must be set before the first frame runs, since a trigger uses it unchecked; main() does so
    // right after adding the component.
    BulletManager* manager = nullptr;

protected:
    void OnTriggerEnter(Collider& other) override {
        // Boxes are placed at random and may overlap one another, so the tag keeps those contacts
        // out of the count.
        if (other.CompareTag("Bullet")) manager->Hit(other);
    }
};

// Returns false and leaves i alone when argv[i] is another option. On a match it moves i onto the
// value, so the caller's ++i goes to the next option. A missing, negative or partly numeric value
// such as 12x ends the program with code 2.
bool ReadInt(int argc, char** argv, int& i, const char* name, long& out) {
    if (std::strcmp(argv[i], name) != 0) return false;
    if (i + 1 >= argc) {
        std::fprintf(stderr, "crowd: %s needs a value\n", name);
        std::exit(2);
    }
    char* end = nullptr;
    out = std::strtol(argv[++i], &end, 10);
    if (!end || *end != '\0' || out < 0) {
        std::fprintf(stderr, "crowd: bad value for %s: %s\n", name, argv[i]);
        std::exit(2);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    long frames = 3000, members = 300, bullets = 2000, boxes = 50, seed = 1;
    bool framesGiven = false, benchmarkFlag = false;
    for (int i = 1; i < argc; ++i) {
        if (ReadInt(argc, argv, i, "--frames", frames)) {
            framesGiven = true;
            continue;
        }
        if (ReadInt(argc, argv, i, "--members", members) || ReadInt(argc, argv, i, "--bullets", bullets) ||
            ReadInt(argc, argv, i, "--boxes", boxes) || ReadInt(argc, argv, i, "--seed", seed))
            continue;
        if (std::strncmp(argv[i], "--benchmark_", 12) == 0) {
            benchmarkFlag = true;
            continue;
        }
        std::fprintf(stderr,
                     "usage: crowd [--frames N] [--members M] [--bullets B] [--boxes X] [--seed S]\n"
                     "unknown option: %s\n",
                     argv[i]);
        return 2;
    }
    // Decided after the whole command line is read, so the order of the options does not matter
    // and an explicit --frames wins.
    if (benchmarkFlag && !framesGiven) frames = 60;

    Log::SetEchoToStderr(false);
    World world;
    world.Scenes().CreateScene("Crowd");
    // The same length as the host's frame below, so physics time and frame time advance together.
    Time::SetFixedDeltaTime(1.0f / 60.0f);
    // Must come before the first spawn. Bullets draw from the sequence before boxes do, so another
    // --bullets value also moves the boxes under the same seed.
    Random::Seed(static_cast<uint32_t>(seed));

    for (long i = 0; i < members; ++i) {
        GameObject* member = world.CreateObject("Member");
        // Rows of 15, half a unit apart, with x from -3.5 to 3.5. Member 16 stands in column 1 of
        // row 1, at x = -3.0 and z = 0.5.
        member->GetTransform()->SetLocalPosition(
            {static_cast<float>(i % 15) * 0.5f - 3.5f, 0.5f, static_cast<float>(i / 15) * 0.5f});
        member->AddComponent<Member>();
    }
    auto* manager = world.CreateObject("Bullets")->AddComponent<BulletManager>();
    for (long i = 0; i < bullets; ++i) {
        GameObject* bullet = world.CreateObject("Bullet");
        bullet->SetTag("Bullet");
        bullet->GetTransform()->SetLocalPosition(BulletSpawn());
        auto* sphere = bullet->AddComponent<SphereCollider>();
        sphere->radius = 0.1f;
        sphere->isTrigger = true;
        manager->bullets.push_back(bullet->GetTransform());
    }
    for (long i = 0; i < boxes; ++i) {
        GameObject* box = world.CreateObject("Box");
        box->GetTransform()->SetLocalPosition(
            {Random::Range(-4.0f, 4.0f), 0.5f, Random::Range(-kTrackLength, -10.0f)});
        auto* collider = box->AddComponent<BoxCollider>();
        collider->size = glm::vec3(1.0f);
        collider->isTrigger = true;
        box->AddComponent<BulletCatcher>()->manager = manager;
    }

    HeadlessHost host(world, 1.0f / 60.0f);
    // Only the frames are timed; building the scene is left out.
    const auto start = std::chrono::steady_clock::now();
    host.RunFrames(frames);
    const auto end = std::chrono::steady_clock::now();
    const double wallMs = std::chrono::duration<double, std::milli>(end - start).count();
    // ReadInt accepts --frames 0, so the average is guarded against dividing by zero.
    std::printf("frames=%ld members=%ld bullets=%ld boxes=%ld hits=%lld wall_ms=%.1f per_frame_ms=%.4f\n",
                frames, members, bullets, boxes, static_cast<long long>(manager->hits), wallMs,
                frames > 0 ? wallMs / static_cast<double>(frames) : 0.0);
    return 0;
}
