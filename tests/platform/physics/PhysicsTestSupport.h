/*
 * Turns physics contacts into lines of text that a test can compare. Objects made by the fixture's
 * helpers carry a ContactLog, whose hooks append to the fixture's one shared list while Step runs;
 * Take then hands the list over and leaves it empty. The host's frame and the fixed step are both
 * 1/60 s, so a test can count frames as physics steps.
 */
#pragma once
// A world stepping physics once per frame, and a behaviour that writes the contacts it receives.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/HeadlessHost.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsSystem.h"

namespace PhysicsTest {

using Lines = std::vector<std::string>;

// Writes "<object>:<kind>:<other object>" for each contact hook.
class ContactLog : public Platform::ObjectBehaviour {
public:
    Lines* lines = nullptr;
    // Runs after the line is written: (this behaviour, kind, the other object).
    std::function<void(ContactLog&, const std::string&, Platform::GameObject&)> action;
    // Filled by the enter, stay and exit collision hooks alike, in order of arrival. Take does not
    // empty it.
    std::vector<Platform::Collision> collisions;

protected:
    // The line goes in before the action runs, so an action that destroys either object cannot
    // lose the record or disturb the names. Nothing here touches this behaviour after the action
    // returns.
    void Write(const std::string& kind, Platform::GameObject& other) {
        if (lines) lines->push_back(GetGameObject()->Name() + ":" + kind + ":" + other.Name());
        if (action) action(*this, kind, other);
    }
    void OnTriggerEnter(Platform::Collider& c) override { Write("enter", *c.GetGameObject()); }
    void OnTriggerStay(Platform::Collider& c) override { Write("stay", *c.GetGameObject()); }
    void OnTriggerExit(Platform::Collider& c) override { Write("exit", *c.GetGameObject()); }
    void OnTriggerEnter2D(Platform::Collider2D& c) override { Write("enter2d", *c.GetGameObject()); }
    void OnTriggerStay2D(Platform::Collider2D& c) override { Write("stay2d", *c.GetGameObject()); }
    void OnTriggerExit2D(Platform::Collider2D& c) override { Write("exit2d", *c.GetGameObject()); }
    // Collision kinds carry a leading c to tell them from trigger kinds, so "center" reads as
    // collision enter, not as a middle point.
    void OnCollisionEnter(const Platform::Collision& c) override {
        collisions.push_back(c);
        Write("center", *c.gameObject);
    }
    void OnCollisionStay(const Platform::Collision& c) override {
        collisions.push_back(c);
        Write("cstay", *c.gameObject);
    }
    void OnCollisionExit(const Platform::Collision& c) override {
        collisions.push_back(c);
        Write("cexit", *c.gameObject);
    }
    void OnParticleCollision(Platform::GameObject& system) override { Write("particle", system); }
};

class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() {
        world.Scenes().CreateScene("Main");
        // The fixed step is set through a static call rather than on the world, so each test sets
        // it again. It must match the frame length given to host below.
        Platform::Time::SetFixedDeltaTime(1.0f / 60.0f);
    }

    Platform::GameObject* Object(const std::string& name, const glm::vec3& position) {
        Platform::GameObject* object = world.CreateObject(name);
        object->GetTransform()->SetPosition(position);
        // The log is added before Box or Sphere adds the collider, so it is in place from the
        // first contact.
        auto* log = object->AddComponent<ContactLog>();
        log->lines = &lines;
        return object;
    }
    Platform::BoxCollider* Box(const std::string& name, const glm::vec3& position, bool trigger,
                               const glm::vec3& size = glm::vec3(1.0f)) {
        auto* box = Object(name, position)->AddComponent<Platform::BoxCollider>();
        box->isTrigger = trigger;
        box->size = size;
        return box;
    }
    Platform::SphereCollider* Sphere(const std::string& name, const glm::vec3& position, bool trigger,
                                     float radius = 0.5f) {
        auto* sphere = Object(name, position)->AddComponent<Platform::SphereCollider>();
        sphere->isTrigger = trigger;
        sphere->radius = radius;
        return sphere;
    }
    void Step(int frames = 1) { host.RunFrames(frames); }
    // Swapping empties the member without replacing it, so the pointers held by the logs stay
    // valid and the next call returns only newer lines.
    Lines Take() {
        Lines out;
        out.swap(lines);
        return out;
    }
    static void Move(Platform::Component* c, const glm::vec3& position) {
        c->GetTransform()->SetPosition(position);
    }

    Platform::World world;
    // Keeps to the world declared above it, which must be constructed first.
    Platform::HeadlessHost host{world, 1.0f / 60.0f};
    Lines lines;
};

}  // namespace PhysicsTest
