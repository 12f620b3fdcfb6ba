#include "track/MoneyUIController.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/feedback/PositionEffect.h"
#include "ui/CurrencyBar.h"

void MoneyUIController::CreateMoney() {
    StartTask(WaitForRandomTime());
}

Platform::Transform* MoneyUIController::FindCurrencyBar() const {
    if (Platform::Transform* bar = CurrencyBar.Get()) return bar;
    Platform::World* world = GetGameObject()->GetWorld();
    if (!world) return nullptr;
    // The bar of the level's coins is where collected money goes; any bar will do otherwise.
    Platform::Transform* any = nullptr;
    for (Corvane::UI::CurrencyBar* bar : world->FindObjectsOfType<Corvane::UI::CurrencyBar>()) {
        if (bar->m_DataType == Corvane::Data::Local::PlayerDataType::TempData) return bar->GetTransform();
        if (!any) any = bar->GetTransform();
    }
    return any;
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
