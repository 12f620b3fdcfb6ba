#include "track/MoneyUIController.h"

#include <typeinfo>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/feedback/PositionEffect.h"

void MoneyUIController::CreateMoney() {
    StartTask(WaitForRandomTime());
}

Platform::Transform* MoneyUIController::FindCurrencyBar() const {
    if (Platform::Transform* bar = CurrencyBar.Get()) return bar;
    const Platform::TypeInfo* info = Platform::TypeRegistry::Global().Find(kCurrencyBarTypeName);
    Platform::World* world = GetGameObject()->GetWorld();
    if (!info || !world) return nullptr;
    Platform::Transform* found = nullptr;
    world->ForEachObject([&](Platform::GameObject& object) {
        if (found || !object.ActiveInHierarchy()) return;
        for (const auto& component : object.Components()) {
            const Platform::Component& each = *component;
            if (each.IsAlive() && std::type_index(typeid(each)) == info->type) {
                found = object.GetTransform();
                return;
            }
        }
    });
    return found;
}

Platform::TimedTask MoneyUIController::WaitForRandomTime() {
    co_await Platform::WaitForSeconds{Platform::Random::Range(0.0f, kMaxWait)};
    const Platform::GameObject* source = MoneyImageObject.Get();
    if (!source) {
        Platform::Log::Error("MoneyUIController: no MoneyImageObject template");
        co_return;
    }
    // The images belong beside the interface branch that holds this controller, two levels up; a
    // controller placed higher than that uses the highest parent it has.
    Platform::Transform* parent = GetTransform()->Parent();
    if (parent && parent->Parent()) parent = parent->Parent();
    Platform::GameObject* image = Platform::Instantiate(*source, parent);
    if (auto* player = image->GetComponentInChildren<Platform::FeedbackPlayer>()) {
        if (auto* move = player->FindEffect<Platform::PositionEffect>("Position"))
            move->DestinationPositionTransform = Platform::Ref<Platform::Transform>(FindCurrencyBar());
        else
            Platform::Log::Error(
                "MoneyUIController: the money image has no PositionEffect labelled \"Position\"");
        player->PlayFeedbacks();
    } else {
        Platform::Log::Error("MoneyUIController: the money image has no FeedbackPlayer");
    }
    // A timed destroy rather than a wait in this task, so the image goes even if this controller is
    // disabled meanwhile.
    Platform::Destroy(image, kImageLifetime);
}
