#include "gang/PowerIndicatorManager.h"

#include <algorithm>
#include <string>

#include "core/PrettyValue.h"
#include "flow/GameManager.h"
#include "gang/GangSettings.h"
#include "gang/MemberSettings.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"

using Corvane::Managers::GameManager;

void PowerIndicatorManager::SetText(int32_t value) {
    if (Platform::TextLabel* label = PowerText.Get())
        label->text = Corvane::Core::Data::PrettyValue::ShortText(value);
}

namespace {

// Shown while the gang runs; hidden behind the tap-to-play screen, the endgame screens and between levels.
bool ShowsInState(const GameManager* game) {
    if (!game) return true;  // without a game manager nothing waits for a tap
    using State = GameManager::State;
    return game->m_State == State::WaitingPlayerAct || game->m_State == State::Playing ||
           game->m_State == State::Finishing;
}

}  // namespace

void PowerIndicatorManager::OnEnable() {
    // Placed, turned and shown or hidden before the first frame it could be drawn in: made at rest,
    // its label faces away from the camera.
    OnUpdate();
}

void PowerIndicatorManager::OnUpdate() {
    FollowGang();
    // Parallel to the screen (not turned towards the eye): off to one side it still reads straight.
    if (Platform::Camera* camera = Platform::Camera::Main())
        GetTransform()->LookAt(GetTransform()->Position() - camera->GetTransform()->Forward());
    if (Platform::Transform* graphics = Graphics.Get())
        graphics->GetGameObject()->SetActive(ShowsInState(GameManager::Instance()));
}

void PowerIndicatorManager::FollowGang() {
    Platform::Transform* self = GetTransform();
    Platform::Transform* gang = self->Parent();
    GangSettings* settings = gang ? gang->GetGameObject()->GetComponent<GangSettings>() : nullptr;
    if (!settings) return;
    // Behind the last row, on the camera's side: on screen it sits under the gang, below everything
    // ahead of it, so it never covers the gates whatever the gang's width or depth.
    float sumX = 0.0f, rear = 0.0f;
    int32_t count = 0;
    for (const auto& member : settings->Members) {
        const MemberSettings* m = member.Get();
        if (!m || !m->GetGameObject()->ActiveInHierarchy()) continue;
        const glm::vec3 local = gang->InverseTransformPoint(m->GetTransform()->Position());
        sumX += local.x;
        rear = count == 0 ? local.z : std::max(rear, local.z);
        ++count;
    }
    if (count == 0) return;
    // Kept inside the gang's steering range by half the plate's width: at either edge of the track the
    // whole number stays on the road and on a narrow phone screen.
    const glm::vec2 limits = settings->m_HorizontalLimits;
    float x = sumX / static_cast<float>(count);
    if (limits.y - limits.x > 2.0f * kHalfWidth)
        x = std::clamp(x, limits.x + kHalfWidth, limits.y - kHalfWidth);
    self->SetLocalPosition({x, kHeight, rear + kBehindLastRow});
}
