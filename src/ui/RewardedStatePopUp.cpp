/*
 * Shows a container and hides it once the summed frame times reach the delay.
 */
#include "ui/RewardedStatePopUp.h"

#include "platform/Time.h"

namespace Corvane::UI {

void RewardedStatePopUp::Show() {
    // Restarting the count gives a repeated Show its full delay.
    m_Time = 0.0f;
    if (Platform::GameObject* container = m_Container.Get()) container->SetActive(true);
}

void RewardedStatePopUp::Hide() {
    if (Platform::GameObject* container = m_Container.Get()) container->SetActive(false);
}

void RewardedStatePopUp::OnUpdate() {
    m_Time += Platform::Time::DeltaTime();
    if (m_HideDelay <= m_Time) Hide();
}

}  // namespace Corvane::UI
