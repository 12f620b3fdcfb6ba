#pragma once
// Makes a standing platform look as if it moved: its material's texture scrolls while the game waits
// for the tap to play and coasts to a stop once it has passed. The material is shared, so every
// surface that uses it scrolls together.

#include <glm/vec2.hpp>

#include "platform/Material.h"
#include "platform/Object.h"
#include "platform/ObjectBehaviour.h"

class PlatformFakeMovementController final : public Platform::ObjectBehaviour {
public:
    static constexpr const char* kOffsetProperty = "_Offset";
    // Speed lost per second once the game no longer waits for the tap.
    static constexpr float kSlowDown = 3.0f;

    Platform::Ref<Platform::Material> m_PlatformMaterial;  // required
    float MovementSpeed = 1.0f;                            // texture units per second

    PlatformFakeMovementController() = default;
    const glm::vec2& Offset() const { return offset; }

    template <class V>
    void Fields(V& v) {
        v("m_PlatformMaterial", m_PlatformMaterial);
        v("MovementSpeed", MovementSpeed);
    }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    glm::vec2 offset{0.0f};
};
