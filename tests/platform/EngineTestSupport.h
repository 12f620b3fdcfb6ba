#pragma once
// Shared pieces of the engine tests: a behaviour that writes every hook it receives into one journal,
// a frame system that writes its stages there too, and a fixture with a world, a scene and a host.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/HeadlessHost.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"

namespace EngineTest {

using Journal = std::vector<std::string>;

inline Journal& Events() {
    static Journal events;
    return events;
}
inline void Note(const std::string& line) {
    Events().push_back(line);
}
// The journal lines that start with prefix, in order.
inline Journal Only(const std::string& prefix) {
    Journal out;
    for (const std::string& line : Events())
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}
// The journal without the lines that start with prefix.
inline Journal Without(const std::string& prefix) {
    Journal out;
    for (const std::string& line : Events())
        if (line.rfind(prefix, 0) != 0) out.push_back(line);
    return out;
}
inline ptrdiff_t IndexOf(const std::string& line) {
    const Journal& e = Events();
    for (size_t i = 0; i < e.size(); ++i)
        if (e[i] == line) return static_cast<ptrdiff_t>(i);
    return -1;
}

// Writes "<id>:<hook>" for every hook; `action` (if set) runs after the line is written.
class Probe : public Platform::ObjectBehaviour {
public:
    Probe() = default;
    explicit Probe(std::string id_, std::function<void(Probe&, const std::string&)> action_ = {})
        : id(std::move(id_)), action(std::move(action_)) {}

    std::string id = "probe";
    std::function<void(Probe&, const std::string&)> action;
    Platform::Ref<Platform::GameObject> other;  // a reference field, for copy remapping
    Platform::Ref<Probe> peer;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("other", other);
        v("peer", peer);
    }

    void Hit(const std::string& hook) {
        Note(id + ":" + hook);
        if (action) action(*this, hook);
    }
    // Starting tasks from outside needs the behaviour; this is how tests reach the hooks' world.
    using ObjectBehaviour::StartTask;

protected:
    void OnCreate() override { Hit("create"); }
    void OnEnable() override { Hit("enable"); }
    void OnStart() override { Hit("start"); }
    void OnPhysicsStep() override { Hit("physics"); }
    void OnUpdate() override { Hit("update"); }
    void OnAfterUpdate() override { Hit("afterupdate"); }
    void OnDisable() override { Hit("disable"); }
    void OnDestroy() override { Hit("destroy"); }
    void OnTriggerEnter(Platform::Collider&) override { Hit("triggerenter"); }
    void OnTriggerStay(Platform::Collider&) override { Hit("triggerstay"); }
    void OnBeforeRender() override { Hit("beforerender"); }
    void OnAfterRender() override { Hit("afterrender"); }
};

// A second behaviour type, for searches by type.
class Marker : public Platform::ObjectBehaviour {
public:
    int32_t value = 0;
    template <class V>
    void Fields(V& v) {
        v("value", value);
    }
};

class TestCollider final : public Platform::Collider {};

// Records the frame stages a system takes part in; `simulate` runs inside each physics step.
class StageRecorder final : public Platform::FrameSystem {
public:
    std::function<void(Platform::World&)> simulate;
    bool record = true;
    void PollInput(Platform::World&) override {
        if (record) Note("system:input");
    }
    void SimulatePhysics(Platform::World& world, float step) override {
        if (record) Note("system:simulate " + std::to_string(step).substr(0, 4));
        if (simulate) simulate(world);
    }
    void RenderCamera(Platform::World&, Platform::Camera& camera) override {
        if (record) Note("system:render " + camera.Name());
    }
    void FrameEnded(Platform::World&) override {
        if (record) Note("system:frameended");
    }
};

inline void RegisterTestTypes() {
    Platform::TypeRegistry& types = Platform::TypeRegistry::Global();
    types.AddComponent<Probe>("TestProbe");
    types.AddComponent<Marker>("TestMarker");
}

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() {
        Events().clear();
        RegisterTestTypes();
        mainScene = world.Scenes().CreateScene("Main");
    }
    ~EngineFixture() override { Events().clear(); }

    Probe* AddProbe(Platform::GameObject& object, const std::string& id,
                    std::function<void(Probe&, const std::string&)> action = {}) {
        return object.AddComponent<Probe>(id, std::move(action));
    }
    // An object whose probe is added while the object is inactive, so that no hook runs yet.
    Platform::GameObject* MakeInactive(const std::string& name, const std::string& id,
                                       Platform::Transform* parent = nullptr) {
        Platform::GameObject* object = world.CreateObject(name, parent);
        object->SetActive(false);
        AddProbe(*object, id);
        return object;
    }

    Platform::World world;
    Platform::Scene* mainScene = nullptr;
    // One physics step per frame at the default fixed step.
    Platform::HeadlessHost host{world, 0.02f};
};

}  // namespace EngineTest
