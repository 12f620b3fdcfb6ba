// One whole frame of a busy level, without drawing: a gang of 300 members built from the game's own
// templates, every member firing; 150 track objects (obstacles, gates, money) from their templates;
// about 2,000 bullets alive at any time. The obstacles stand in the line of fire and are too strong to
// break, so hits, damage and labels keep coming. Each iteration is one World::Frame at 60 frames per
// second: input, physics steps (particle flight and hits, trigger contacts), behaviour hooks, tasks
// (fire cycles, effects, delayed calls), bullet creation and removal.
// Goal: 1 ms or less per frame on one core.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "economy/IncrementalManager.h"
#include "flow/EventManager.h"
#include "flow/GameManager.h"
#include "gang/GangMemberController.h"
#include "gang/GangSettings.h"
#include "gang/MemberController.h"
#include "gang/MemberSettings.h"
#include "gang/ObstacleSettings.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/TemplateLibrary.h"
#include "platform/World.h"
#include "platform/particles/ParticleSystem.h"
#include "track/ObstacleController.h"

namespace {

using namespace Platform;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int32_t kMembers = 300;
constexpr int32_t kObstacles = 50;
constexpr int32_t kGates = 50;
constexpr int32_t kMoney = 50;
// Fire-rate bonus that keeps about 2,000 bullets in the air: 300 members firing 9 shots a second,
// each bullet living up to 1.2 s or until it hits an obstacle.
constexpr int32_t kFireRateBonus = 800;
const char* const kGateTemplates[] = {"PowerGateAdd", "FireRateGateAdd", "GuyGateUp", "SpreadGate",
                                      "PowerGateMultiply"};

struct StressLevel {
    World world;
    GangSettings* gang = nullptr;

    StressLevel() {
        world.SetContentRoot(GR_CONTENT_DIR);
        world.Scenes().CreateScene("Level");
        Random::Seed(11);
        world.CreateObject("Events")->AddComponent<Corvane::Managers::EventManager>();
        // The managers a level finds in the game's main scene, found by the gameplay through their
        // Instance (a missing one would be searched for across every object at each call). Switched
        // off: the game manager would otherwise start the whole game; its state says play is on.
        GameObject* managers = world.CreateObject("Managers");
        managers->SetActive(false);
        auto* game = managers->AddComponent<Corvane::Managers::GameManager>();
        game->SetEnabled(false);
        game->m_State = Corvane::Managers::GameManager::State::Playing;
        managers->AddComponent<Corvane::IncrementalIdle::IncrementalManager>()->SetEnabled(false);
        managers->SetActive(true);
        GameObject* camera = world.CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->GetTransform()->SetPosition({0.0f, 9.0f, 12.0f});
        camera->AddComponent<Camera>();

        // Track objects ahead of the gang (the track runs along -z), clear of its formation (300
        // members in rings reach about 8 units out): the obstacles within bullet range, gates and
        // money further on.
        for (int32_t i = 0; i < kObstacles; ++i) {
            const float x = -3.0f + 3.0f * static_cast<float>(i % 3);
            const float z = -14.0f - 1.5f * static_cast<float>(i / 3);
            auto* obstacle = Place("Obstacle", {x, 0.1f, z})->GetComponent<ObstacleSettings>();
            obstacle->m_ObstacleHealth = 2000000000;
            obstacle->ChangeHealth();
        }
        for (int32_t i = 0; i < kGates; ++i)
            Place(kGateTemplates[i % 5],
                  {i % 2 == 0 ? -2.2f : 2.2f, 0.1f, -50.0f - 3.0f * static_cast<float>(i)});
        for (int32_t i = 0; i < kMoney; ++i)
            Place("Money", {Random::Range(-3.5f, 3.5f), 0.1f, -50.0f - 3.0f * static_cast<float>(i)});

        gang = Place("Gang", {0.0f, 0.1f, 0.0f})->GetComponent<GangSettings>();
        gang->GetComponent<GangMemberController>()->AddMember(kMembers -
                                                              static_cast<int32_t>(gang->Members.size()));
        gang->IncreaseLocalMemberPower(kFireRateBonus, GangSettings::kFireRateId);
        for (const auto& member : gang->Members)
            if (MemberSettings* m = member.Get())
                if (MemberController* shooter = m->MemberController()) shooter->StartFeedbacks();
    }

    GameObject* Place(const std::string& name, const glm::vec3& position) {
        GameObject* source = world.Templates().Get(name);
        if (!source) {
            Log::Error("level_frame: no template " + name);
            std::abort();
        }
        return world.Instantiate(*source, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }

    size_t LiveBullets() const { return world.FindObjectsOfType<ParticleSystem>().size(); }
};

void BM_LevelFrame(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    StressLevel level;
    for (int i = 0; i < 180; ++i)  // three seconds: the bullet stream reaches its steady state
        level.world.Frame(kFrame);
    size_t minBullets = SIZE_MAX, maxBullets = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        level.world.Frame(kFrame);
        if (++frames % 64 == 0) {
            state.PauseTiming();
            const size_t live = level.LiveBullets();
            minBullets = std::min(minBullets, live);
            maxBullets = std::max(maxBullets, live);
            state.ResumeTiming();
        }
    }
    state.counters["members"] = static_cast<double>(level.gang->Members.size());
    state.counters["bullets"] = static_cast<double>(level.LiveBullets());
    state.counters["bullets_min"] = static_cast<double>(minBullets == SIZE_MAX ? 0 : minBullets);
    state.counters["bullets_max"] = static_cast<double>(maxBullets);
    state.counters["objects"] = static_cast<double>(level.world.ObjectCount());
}
// A fixed count: the level is built once per run, and building it must not be timed or repeated.
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond)->Iterations(1800);

}  // namespace

int main(int argc, char** argv) {
    return RunGameBenchmarks(argc, argv);
}
