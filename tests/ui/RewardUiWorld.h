#pragma once
// A fresh world per test for the reward interface: the economy doubles (memory storage, recorded
// analytics, fixed remote values) with 60 frames a second, so that sweeps and flights move in small
// steps, and the local variables asset that decides the build's stage.

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "data/LocalVariables.h"
#include "economy/EconomyTestWorld.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace RewardUiTest {

class RewardUiWorld : public EconomyTest::EconomyWorld {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    RewardUiWorld() {
        host = std::make_unique<Platform::HeadlessHost>(*world, kFrame);
        local = world->Assets().Create<Corvane::Data::LocalVariables>("LocalVariables");
    }

    // A new object with a rect transform, under `parent` (or at the root).
    Platform::GameObject* Element(const std::string& name, Platform::GameObject* parent, glm::vec2 position,
                                  glm::vec2 size) {
        Platform::GameObject* object = world->CreateObject(name, parent ? parent->GetTransform() : nullptr);
        auto* rect = object->AddComponent<Platform::RectTransform>();
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        return object;
    }

    // A finger down and up on the widget, as the touch routing delivers them.
    static void Press(Platform::Selectable& widget) {
        widget.PointerDown({0.0f, 0.0f});
        widget.PointerUp({0.0f, 0.0f}, true);
    }

    size_t CustomEvents(const std::string& name) const {
        size_t count = 0;
        for (const auto& event : analytics->OfKind(Platform::AnalyticsEventKind::Custom))
            if (event.name == name) ++count;
        return count;
    }

    Corvane::Data::LocalVariables* local = nullptr;
};

}  // namespace RewardUiTest
