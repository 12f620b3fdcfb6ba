// Instantiating a 20-object template and destroying the copy, including the end-of-frame step that
// frees it. Goal: 20 us or less per copy.

#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "GameTypes.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/TemplateLibrary.h"
#include "platform/TextLabel.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"

namespace {

// A behaviour with a few editor fields and a reference inside the copied tree, like a gang member.
struct Part final : Platform::ObjectBehaviour {
    float m_Speed = 1.0f;
    int32_t m_Power = 3;
    Platform::Ref<Platform::GameObject> m_Target;
    bool created = false;

    // These keys must match the ones TwentyObjects writes for a BenchPart, or the template's
    // values would not reach the fields.
    template <class V>
    void Fields(V& v) {
        v("m_Speed", m_Speed);
        v("m_Power", m_Power);
        v("m_Target", m_Target);
    }

protected:
    void OnCreate() override { created = true; }
};

// A root, four limbs of four objects each and three loose children: 20 objects.
Platform::Json TwentyObjects() {
    using Platform::Json;
    // Makes one component entry. The target is written as a path of object names below the
    // template's root, such as "Limb0/Segment0".
    auto part = [](const std::string& target) {
        return Json{{"type", "BenchPart"}, {"m_Speed", 2.5}, {"m_Power", 7}, {"m_Target", target}};
    };
    Json root{{"name", "Member"}, {"components", Json::array({part("Limb0/Segment0")})}};
    Json children = Json::array();
    // Each limb is one limb object plus a chain of three segments. Four limbs of four objects, the
    // root and three labels make 4 * 4 + 1 + 3 = 20.
    for (int limb = 0; limb < 4; ++limb) {
        Json segment;
        // The chain is built from the inside out: depth 3 comes first, then 2 wraps it and 1 wraps
        // both, because a node copies its child in when it is assigned.
        for (int depth = 3; depth >= 1; --depth) {
            Json node{{"name", "Segment" + std::to_string(depth)},
                      {"position", {{"x", 0}, {"y", depth}, {"z", 0}}},
                      {"components", Json::array({part("")})}};
            // The segment is still null on the first pass, so the innermost node gets no children.
            if (!segment.is_null()) node["children"] = Json::array({segment});
            segment = node;
        }
        // The outermost node left the loop as "Segment1". Renaming it gives the targets
        // "Limb0/Segment0" to "Limb3/Segment0" an object to match, and the finished chain reads
        // Segment0, Segment2, Segment3.
        segment["name"] = "Segment0";
        Json limbNode{{"name", "Limb" + std::to_string(limb)},
                      {"components", Json::array({part("Limb" + std::to_string(limb) + "/Segment0")})},
                      {"children", Json::array({segment})}};
        children.push_back(limbNode);
    }
    for (int i = 0; i < 3; ++i)
        children.push_back(Json{{"name", "Label" + std::to_string(i)},
                                {"components", Json::array({Json{{"type", "TextLabel"}, {"text", "+3"}}})}});
    root["children"] = children;
    return root;
}

// Counts the object itself plus, by recursion, everything below it; an object without children
// gives 1.
size_t CountObjects(const Platform::GameObject& object) {
    size_t n = 1;
    const Platform::Transform& t = *object.GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i)
        n += CountObjects(*t.GetChild(i)->GetGameObject());
    return n;
}

void BM_InstantiateAndDestroyTemplate(benchmark::State& state) {
    Platform::World world;
    world.Scenes().CreateScene("Main");
    Platform::GameObject* source = world.Templates().Register("Member", TwentyObjects());
    // Checked before timing so that a failed or incomplete template cannot produce a figure.
    // SkipWithError does not leave the function, hence the return.
    if (!source || CountObjects(*source) != 20) {
        state.SkipWithError("the template does not hold 20 objects");
        return;
    }
    // Every pass destroys its own copy and runs a frame, so copies do not pile up during a long
    // run.
    for (auto _ : state) {
        Platform::GameObject* copy = world.Instantiate(*source);
        benchmark::DoNotOptimize(copy);
        world.Destroy(copy);
        world.Frame(1.0f / 60.0f);  // frees the copy's memory
    }
}
BENCHMARK(BM_InstantiateAndDestroyTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return RunGameBenchmarks(argc, argv);
}
