#include "gang/ObstacleSettings.h"

#include <algorithm>
#include <limits>
#include <set>
#include <string>

#include "core/PrettyValue.h"
#include "data/remote/IncrementalProperty.h"
#include "gang/GangMath.h"
#include "gang/GangSettings.h"
#include "platform/Log.h"

int32_t ObstacleSettings::UpgradeLevel(const char* id) {
    if (const auto* property = GangMath::FindUpgrade(id)) return property->m_CurrentValueIndex;
    // Once per run: every obstacle of every level would otherwise repeat it.
    static std::set<std::string> reported;
    if (reported.insert(id).second)
        Platform::Log::Warning(std::string("[ObstacleSettings] No upgrade '") + id +
                               "' in the remote upgrade list; its level counts as 0");
    return 0;
}

void ObstacleSettings::Initialize() {
    const int32_t powerLevel = UpgradeLevel(GangSettings::kPowerId);
    const int32_t fireRateLevel = UpgradeLevel(GangSettings::kFireRateId);
    // The bracket is an integer sum; only then is it weighted in single precision.
    const int64_t bracket =
        static_cast<int64_t>(powerLevel) + 1 + static_cast<int64_t>(GangMath::Divide(fireRateLevel, 10));
    const int32_t factor = GangMath::Round(m_ObstacleHealthModifyMultiplier * static_cast<float>(bracket));
    // Worked in 64 bits and saturated: a huge multiplier must not wrap a strong obstacle into a
    // broken one.
    const int64_t scaled = static_cast<int64_t>(m_ObstacleHealth) * (static_cast<int64_t>(factor) + 1);
    m_ObstacleHealth =
        static_cast<int32_t>(std::clamp<int64_t>(scaled, 0, std::numeric_limits<int32_t>::max()));
}

void ObstacleSettings::ChangeHealth() {
    m_ObstacleHealth = std::max(0, m_ObstacleHealth);
    if (Platform::TextLabel* label = HealthText.Get())
        label->text = Corvane::Core::Data::PrettyValue::ShortText(m_ObstacleHealth);
}

void ObstacleSettings::OnEnable() {
    Initialize();
    ChangeHealth();
}
