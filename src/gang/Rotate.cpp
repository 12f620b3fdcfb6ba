#include "gang/Rotate.h"

#include "platform/Time.h"
#include "platform/Transform.h"

void Rotate::OnUpdate() {
    Platform::Transform* t = GetTransform();
    // About the object's own axes: the step is applied on the local side of the current rotation.
    const glm::vec3 step = eulerAngles * speed * Platform::Time::DeltaTime();
    t->SetLocalRotation(t->LocalRotation() * Platform::Transform::EulerToQuat(step));
}
