// Building one frame's draw list for a crowded level: 300 gang members (two parts each, own colours
// through property blocks), 2,000 bullets, 150 track objects and 50 world labels. Reports the draw
// calls the frame would make and the CPU time of building it (no GPU involved).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/Renderer.h"
#include "platform/SceneManager.h"
#include "platform/TextLabel.h"
#include "platform/World.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/MeshFilter.h"

using namespace Platform;

namespace {

// The constructor builds the whole level once. The benchmark then only reads from it and never
// advances the world by a frame, so each pass works on the same input.
struct StressScene {
    World world;
    // Each material has its own heap allocation, so the pointers handed out by NewMaterial stay
    // valid when the vector grows.
    std::vector<std::unique_ptr<Material>> materials;
    Camera* camera = nullptr;

    Material* NewMaterial(const Color& c, const std::string& texture = {}) {
        materials.push_back(std::make_unique<Material>());
        materials.back()->color = c;
        materials.back()->mainTexture = texture;
        return materials.back().get();
    }
    // The mesh name doubles as the object's name. Each entry of slots becomes one renderer
    // material in list order, so {body, skin} gives a model with two material slots.
    GameObject* Model(const std::string& mesh, std::initializer_list<Material*> slots, glm::vec3 p,
                      glm::vec3 s) {
        GameObject* o = world.CreateObject(mesh);
        o->GetTransform()->SetPosition(p);
        o->GetTransform()->SetLocalScale(s);
        o->AddComponent<MeshFilter>()->mesh = mesh;
        auto* r = o->AddComponent<Renderer>();
        for (Material* m : slots)
            r->materials.emplace_back(m);
        return o;
    }

    StressScene() {
        Log::SetEchoToStderr(false);
        world.Scenes().CreateScene("Level");
        GameObject* cam = world.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform()->SetPosition({0, 9, 12});
        // The direction to the target depends on where the camera stands, so the position is set
        // before this call.
        cam->GetTransform()->LookAt({0, 0, -20});
        camera = cam->AddComponent<Camera>();

        Material* body = NewMaterial({0.2f, 0.5f, 1.0f});
        Material* skin = NewMaterial({1.0f, 0.8f, 0.6f});
        Material* bullet = NewMaterial({1.0f, 0.9f, 0.2f});
        Material* obstacle = NewMaterial({0.9f, 0.3f, 0.3f}, "Stripes");
        Material* coin = NewMaterial({1.0f, 0.85f, 0.1f});
        Material* gateFrame = NewMaterial({0.9f, 0.9f, 0.9f});
        Material* gatePanel = NewMaterial({0.2f, 0.6f, 1.0f, 0.5f});
        Material* track = NewMaterial({0.8f, 0.8f, 0.85f}, "Arrows");

        Model("Plane", {track}, {0, 0, -60}, {1, 1, 14});
        for (int i = 0; i < 300; ++i) {
            // Members stand in rows of 20, and the integer division i / 20 picks the row. The last
            // one, i = 299, is in column 19 of row 14, at x = 3.6 and z = -5.6.
            GameObject* m =
                Model("Member", {body, skin}, {(i % 20) * 0.4f - 4.0f, 0, -(i / 20) * 0.4f}, glm::vec3(1));
            MaterialPropertyBlock block;
            // Red rises by 0.002 per member, from 0.2 to 0.798, so no two blocks are equal
            // although all members share the same two materials.
            block.SetColor("_BaseColor", {0.2f + 0.002f * i, 0.5f, 1.0f, 1.0f});
            m->GetComponent<Renderer>()->SetPropertyBlock(block);
        }
        // Bullets form 50 rows of 40. The last one, i = 1999, lies at x = 3.8 and z = -50.1.
        for (int i = 0; i < 2000; ++i)
            Model("Sphere", {bullet}, {(i % 40) * 0.2f - 4.0f, 0.6f, -6.0f - (i / 40) * 0.9f},
                  glm::vec3(0.12f));
        for (int i = 0; i < 150; ++i) {
            // Track objects run from z = -10 to z = -129.2, and i % 3 splits them into 50 cubes,
            // 50 coins and 50 gates. Gates fall on i = 2, 5, 8 and so on, whose parity alternates,
            // so they switch between x = -2 and x = 2.
            const float z = -10.0f - i * 0.8f;
            if (i % 3 == 0)
                Model("Cube", {obstacle}, {(i % 5) - 2.0f, 0.5f, z}, glm::vec3(1));
            else if (i % 3 == 1)
                Model("Coin", {coin}, {(i % 7) - 3.0f, 0.2f, z}, glm::vec3(1));
            else
                Model("Gate", {gateFrame, gatePanel}, {(i % 2) * 4.0f - 2.0f, 0, z}, glm::vec3(0.5f));
        }
        for (int i = 0; i < 50; ++i) {
            GameObject* o = world.CreateObject("Label");
            o->GetTransform()->SetPosition({(i % 2) * 4.0f - 2.0f, 2.0f, -12.0f - i * 2.4f});
            auto* label = o->AddComponent<TextLabel>();
            // Even labels multiply and odd ones add: i = 0 gives "x2", i = 1 gives "+3".
            label->text = (i % 2 ? "+" : "x") + std::to_string(i + 2);
            label->fontSize = 120.0f;
            label->bold = true;
        }
    }
};

// Scene, builder and list are made outside the timed loop, so only Build is measured. The counters
// are read after the loop, from what the last build left behind.
void BM_BuildStressFrame(benchmark::State& state) {
    StressScene scene;
    DrawListBuilder builder;
    DrawList list;
    for (auto _ : state) {
        builder.Build(scene.world, *scene.camera, 1080, 1920, list);
        benchmark::DoNotOptimize(list.instances.data());
    }
    state.counters["draw_calls"] = static_cast<double>(list.DrawCalls());
    state.counters["instances"] = static_cast<double>(list.InstanceCount());
    state.counters["culled"] = static_cast<double>(builder.CulledLastBuild());
    // A glyph quad has four vertices, so 400 sprite vertices count as 100 quads.
    state.counters["glyph_quads"] = static_cast<double>(list.spriteVertices.size() / 4);
}
BENCHMARK(BM_BuildStressFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
