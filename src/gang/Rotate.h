#pragma once
// Spins its object about its own axes: eulerAngles degrees per second at speed 1.

#include <glm/vec3.hpp>

#include "platform/ObjectBehaviour.h"

class Rotate final : public Platform::ObjectBehaviour {
public:
    float speed = 1.0f;
    glm::vec3 eulerAngles{0.0f};

    template <class V>
    void Fields(V& v) {
        v("speed", speed);
        v("eulerAngles", eulerAngles);
    }

protected:
    void OnUpdate() override;
};
