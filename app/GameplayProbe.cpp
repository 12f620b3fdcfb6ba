#include "GameplayProbe.h"

#include "gang/GangSettings.h"
#include "gang/MemberSettings.h"

namespace Gangrun {

int32_t GameplayProbe::GangMembers() {
    if (!m_Gang || !m_Gang->IsActiveAndEnabled())
        m_Gang = Platform::Ref<GangSettings>(GangSettings::FindActive());
    const GangSettings* gang = m_Gang.Get();
    if (!gang) return 0;
    int32_t alive = 0;
    for (const auto& member : gang->Members)
        alive += member ? 1 : 0;
    return alive;
}

void GameplayProbe::Forget() {
    m_Gang = {};
}

}  // namespace Gangrun
