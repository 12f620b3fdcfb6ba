#pragma once
// A fresh world for interface tests: the economy test world (player record, service doubles,
// quarter-second frames) plus the event bus, and helpers that build screens the way content lays
// them out (the screen object, its visual root with canvas and scaler first, then its effect players).

#include <string>

#include "economy/EconomyTestWorld.h"
#include "flow/EventManager.h"
#include "platform/GameObject.h"
#include "platform/feedback/EventsEffect.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/feedback/SetActiveEffect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace UiTest {

// An effect player that counts its plays (and, when given a target, switches it on or off).
struct CountingPlayer {
    Platform::FeedbackPlayer* player = nullptr;
    int plays = 0;
};

class UiWorld : public EconomyTest::EconomyWorld {
protected:
    UiWorld() { bus = world->CreateObject("EventManager")->AddComponent<Corvane::Managers::EventManager>(); }

    // A screen object with its visual root; the screen component is added last, so its set-up sees
    // the finished layout as it does in content.
    template <class T>
    T* MakeScreen(const std::string& name) {
        Platform::GameObject* object = world->CreateObject(name);
        Platform::GameObject* root = world->CreateObject("Canvas", object->GetTransform());
        root->AddComponent<Platform::RectTransform>()->Stretch();
        root->AddComponent<Platform::Canvas>();
        root->AddComponent<Platform::CanvasScaler>();
        return object->AddComponent<T>();
    }

    // A player on its own child of `parent` that counts plays and switches `target` to `active`.
    CountingPlayer& MakePlayer(Platform::GameObject& parent, const std::string& name,
                               Platform::GameObject* target, bool active) {
        Platform::GameObject* object = world->CreateObject(name, parent.GetTransform());
        auto* player = object->AddComponent<Platform::FeedbackPlayer>();
        auto& counting = m_Players[m_PlayerCount++];
        counting.player = player;
        player->AddEffect<Platform::EventsEffect>("Events").PlayEvents.AddListener(
            [&counting] { ++counting.plays; });
        if (target) {
            auto& toggle = player->AddEffect<Platform::SetActiveEffect>("Root");
            toggle.TargetGameObject = Platform::Ref<Platform::GameObject>(target);
            toggle.StateOnPlay = active ? Platform::SetActiveEffect::States::Active
                                        : Platform::SetActiveEffect::States::Inactive;
        }
        return counting;
    }

    static Platform::GameObject* RootOf(const Platform::Component& screen) {
        return screen.GetTransform()->GetChild(0)->GetGameObject();
    }

    Corvane::Managers::EventManager* bus = nullptr;

private:
    CountingPlayer m_Players[16];
    int m_PlayerCount = 0;
};

}  // namespace UiTest
