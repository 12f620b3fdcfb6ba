#include "ui/MoneyUIController.h"

#include "feedbacks/CoinsInFlight.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/feedback/PositionEffect.h"
#include "track/Collectible.h"
#include "ui/CanvasSpace.h"
#include "ui/CurrencyBar.h"

void MoneyUIController::OnCreate() {
    SingletonComponent::OnCreate();
    auto& collected = Corvane::RunnerGenerator::Collectible::Collected();
    m_Collected = Platform::ScopedConnection(
        collected, collected.Connect([this](int32_t amount) { OnCollected(amount); }));
}

void MoneyUIController::OnCollected(int32_t amount) {
    // The image is for show only; a level run without the interface scene simply has none.
    if (Instance() != this) return;
    // The level's coin bar counts these coins once their image has landed in it.
    Corvane::Feedbacks::CoinsInFlight::Hold(amount,
                                            Platform::Time::TimeSinceStart() + kMaxWait + kFlightSeconds);
    CreateMoney();
}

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
    // A timed destroy rather than a wait in this task, so the image goes even if this controller is
    // disabled meanwhile.
    Platform::Destroy(image, kImageLifetime);
    Platform::Transform* bar = FindCurrencyBar();
    // The flight is a move between transforms, but the interface draws elements by their rectangles:
    // the transforms of both ends are first put where their elements are drawn, and the moving
    // element then follows its transform every frame.
    for (Platform::Transform* end : {image->GetTransform(), bar})
        if (Platform::GameObject* canvas =
                end ? Corvane::UI::CanvasSpace::RootCanvasOf(*end->GetGameObject()) : nullptr)
            Corvane::UI::CanvasSpace::AlignTransforms(*canvas);
    Platform::FeedbackPlayer* player = image->GetComponentInChildren<Platform::FeedbackPlayer>();
    if (!player) {
        Platform::Log::Error("MoneyUIController: the money image has no FeedbackPlayer");
        co_return;
    }
    auto* move = player->FindEffect<Platform::PositionEffect>("Position");
    if (move)
        move->DestinationPositionTransform = Platform::Ref<Platform::Transform>(bar);
    else
        Platform::Log::Error(
            "MoneyUIController: the money image has no PositionEffect labelled \"Position\"");
    player->PlayFeedbacks();
    const Platform::Ref<Platform::GameObject> moving(move ? move->AnimatePositionTarget.Get() : nullptr);
    if (!moving || !Corvane::UI::CanvasSpace::RootCanvasOf(*moving.Get())) co_return;
    const Platform::Ref<Platform::GameObject> flying(image);
    while (Platform::GameObject* target = flying ? moving.Get() : nullptr) {
        Corvane::UI::CanvasSpace::MoveTo(*target->GetTransform(), target->GetTransform()->Position());
        co_await Platform::WaitForFrame{};
    }
}
