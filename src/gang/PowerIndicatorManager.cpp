#include "gang/PowerIndicatorManager.h"

#include <string>

#include "core/PrettyValue.h"
#include "flow/GameManager.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"

using Corvane::Managers::GameManager;

void PowerIndicatorManager::SetText(int32_t value) {
    if (Platform::TextLabel* label = PowerText.Get())
        label->text = Corvane::Core::Data::PrettyValue::ShortText(value);
}

void PowerIndicatorManager::OnUpdate() {
    if (Platform::Camera* camera = Platform::Camera::Main())
        GetTransform()->LookAt(camera->GetTransform()->Position());
    if (Platform::Transform* graphics = Graphics.Get()) {
        // Without a game manager nothing waits for a tap, so the indicator shows.
        const GameManager* game = GameManager::Instance();
        const bool waitingForTap = game && game->m_State == GameManager::State::WaitingTapToPlay;
        graphics->GetGameObject()->SetActive(!waitingForTap);
    }
}
