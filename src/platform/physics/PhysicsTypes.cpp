/*
 * Enters the 3D and 2D colliders, both kinds of body and the particle system in the global type
 * registry, each under a string equal to its class name.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/TypeRegistry.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"

namespace Platform {

void RegisterPhysicsTypes() {
    TypeRegistry& types = TypeRegistry::Global();
    // The string is a literal separate from the template argument, so renaming a class leaves its
    // registered name unchanged.
    types.AddComponent<BoxCollider>("BoxCollider");
    types.AddComponent<SphereCollider>("SphereCollider");
    types.AddComponent<CapsuleCollider>("CapsuleCollider");
    types.AddComponent<BoxCollider2D>("BoxCollider2D");
    types.AddComponent<CircleCollider2D>("CircleCollider2D");
    types.AddComponent<Rigidbody>("Rigidbody");
    types.AddComponent<Rigidbody2D>("Rigidbody2D");
    types.AddComponent<ParticleSystem>("ParticleSystem");
}

}  // namespace Platform
