#include "track/MoneyThrowingController.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "core/Utilities.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "platform/feedback/PositionEffect.h"
#include "track/Collectible.h"

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

}  // namespace

glm::vec3 MoneyThrowingController::GetCenter() const {
    const glm::vec3 p = GetTransform()->Position();
    // Half of the second and fourth numbers on top of the first and third: that is how the rectangles
    // of the levels were laid out, not the midpoint of the two bounds.
    return {p.x + MoneyArea.x + 0.5f * MoneyArea.y, YOffset, p.z + MoneyArea.z + 0.5f * MoneyArea.w};
}

glm::vec3 MoneyThrowingController::GetSize() const {
    return {std::abs(MoneyArea.x - MoneyArea.y), 0.1f, std::abs(MoneyArea.z - MoneyArea.w)};
}

glm::vec3 MoneyThrowingController::GetRandomPosition() const {
    const glm::vec3 center = GetCenter();
    const float halfX = std::abs(MoneyArea.x - MoneyArea.y) / 2.0f;
    const float halfZ = std::abs(MoneyArea.z - MoneyArea.w) / 2.0f;
    const float r1 = Platform::Random::Range(-halfX, halfX);
    const float r2 = Platform::Random::Range(-halfZ, halfZ);
    return {center.x + r1, center.y, center.z + r2};
}

void MoneyThrowingController::CreateMoney() {
    const Platform::GameObject* source = CollectableMoney.Get();
    if (!source || !source->GetComponent<Corvane::RunnerGenerator::Collectible>()) {
        Platform::Log::Error("MoneyThrowingController '" + GetGameObject()->Name() +
                             "': CollectableMoney must be a template with a Collectible");
        return;
    }
    const glm::vec3 p = GetTransform()->Position();
    Platform::GameObject* piece =
        Platform::Instantiate(*source, p + kCreateHeight * kUp, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    piece->GetTransform()->SetPosition(p + kHideHeight * kUp);
    auto* money = piece->GetComponent<Corvane::RunnerGenerator::Collectible>();
    const glm::vec3 landing = GetRandomPosition();
    Platform::FeedbackPlayer* throwing = money->RandomPositionFeedbacks.Get();
    auto* move = throwing ? throwing->FindEffect<Platform::PositionEffect>("Position") : nullptr;
    if (move) {
        move->InitialPosition = p + YSpawnOffset * kUp;
        move->DestinationPosition = landing;
        throwing->PlayFeedbacks();
    } else {
        // Without its throw the piece would hang out of sight for good; put it where it would have
        // landed so it can still be taken.
        Platform::Log::Error(
            "MoneyThrowingController: the money piece has no PositionEffect labelled "
            "\"Position\" in RandomPositionFeedbacks; placed without a throw");
        piece->GetTransform()->SetPosition(landing);
    }
    const Platform::Ref<Corvane::RunnerGenerator::Collectible> release(money);
    Corvane::Core::Utilities::Utilities::DelayedCall(kReleaseDelay, [release] {
        if (auto* collectible = release.Get()) collectible->CanCollect = true;
    });
}
