#pragma once
// Relays the contacts of the object it sits on to callbacks that other components add, so that a
// component can react to contacts of an object it does not sit on. Every callback receives the
// contact data and the emitter's own object. A slot without callbacks ignores its contacts.
// Callbacks belong to whoever added them: add them when enabled, remove them when disabled.

#include "platform/Contacts.h"
#include "platform/GameObject.h"
#include "platform/ObjectBehaviour.h"
#include "platform/Signal.h"

namespace Corvane::Core {

class CollisionEmitter final : public Platform::ObjectBehaviour {
public:
    using CollisionCallbacks = Platform::Signal<const Platform::Collision&, Platform::GameObject&>;
    using TriggerCallbacks = Platform::Signal<Platform::Collider&, Platform::GameObject&>;
    using Trigger2DCallbacks = Platform::Signal<Platform::Collider2D&, Platform::GameObject&>;

    CollisionCallbacks onCollisionEnter;  // a collision with its collider begins
    TriggerCallbacks onTriggerEnter;      // a collider enters its trigger
    Trigger2DCallbacks onTriggerEnter2D;  // a 2D collider enters its 2D trigger
    CollisionCallbacks onCollisionExit;   // a collision ends
    TriggerCallbacks onTriggerExit;       // a collider leaves its trigger
    CollisionCallbacks onCollisionStay;   // every physics step while a collision lasts
    TriggerCallbacks onTriggerStay;       // every physics step while a collider stays in its trigger

    template <class V>
    void Fields(V&) {}

protected:
    void OnCollisionEnter(const Platform::Collision& collision) override;
    void OnTriggerEnter(Platform::Collider& other) override;
    void OnTriggerEnter2D(Platform::Collider2D& other) override;
    void OnCollisionExit(const Platform::Collision& collision) override;
    void OnTriggerExit(Platform::Collider& other) override;
    void OnCollisionStay(const Platform::Collision& collision) override;
    void OnTriggerStay(Platform::Collider& other) override;
};

}  // namespace Corvane::Core
