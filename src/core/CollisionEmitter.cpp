/*
 * Passes each contact the engine reports on to the signal of the same kind, together with the
 * object the emitter sits on. A callback added to several emitters can therefore tell which object
 * was touched. Nothing is stored between contacts, and 2D contacts are relayed only when a trigger
 * is entered.
 */
#include "core/CollisionEmitter.h"

namespace Corvane::Core {

// Signal::Invoke returns at once for a slot without callbacks.

void CollisionEmitter::OnCollisionEnter(const Platform::Collision& collision) {
    onCollisionEnter.Invoke(collision, *GetGameObject());
}
void CollisionEmitter::OnTriggerEnter(Platform::Collider& other) {
    onTriggerEnter.Invoke(other, *GetGameObject());
}
void CollisionEmitter::OnTriggerEnter2D(Platform::Collider2D& other) {
    onTriggerEnter2D.Invoke(other, *GetGameObject());
}
void CollisionEmitter::OnCollisionExit(const Platform::Collision& collision) {
    onCollisionExit.Invoke(collision, *GetGameObject());
}
void CollisionEmitter::OnTriggerExit(Platform::Collider& other) {
    onTriggerExit.Invoke(other, *GetGameObject());
}
void CollisionEmitter::OnCollisionStay(const Platform::Collision& collision) {
    onCollisionStay.Invoke(collision, *GetGameObject());
}
void CollisionEmitter::OnTriggerStay(Platform::Collider& other) {
    onTriggerStay.Invoke(other, *GetGameObject());
}

}  // namespace Corvane::Core
