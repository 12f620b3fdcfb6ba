#pragma once
// An obstacle's hit points and their label. The editor sets the base value; each time the obstacle
// is enabled the value is scaled by the player's "Power" and "Fire Rate" upgrade levels, so that
// obstacles keep up with a gang that the player has made stronger. The value never shows below 0.

#include <cstdint>

#include "platform/Object.h"
#include "platform/ObjectBehaviour.h"
#include "platform/TextLabel.h"

class ObstacleSettings final : public Platform::ObjectBehaviour {
public:
    int32_t m_ObstacleHealth = 0;
    float m_ObstacleHealthModifyMultiplier = 0.0f;
    Platform::Ref<Platform::TextLabel> HealthText;  // optional

    ObstacleSettings() = default;

    // m_ObstacleHealth := max(0, m_ObstacleHealth * (Round(m * (Lp + 1 + Lf / 10)) + 1)), with Lp and
    // Lf the current level indices of the "Power" and "Fire Rate" upgrades and Lf / 10 an integer
    // division. Products beyond the 32-bit range saturate.
    void Initialize();
    // Clamps the hit points at 0 and shows them, as plain decimal digits, on HealthText if set.
    void ChangeHealth();

    // The current level index of the upgrade with this exact id in the remote upgrade list; 0 (logged
    // once per id) when the remote values or the upgrade are missing.
    static int32_t UpgradeLevel(const char* id);

    template <class V>
    void Fields(V& v) {
        v("m_ObstacleHealth", m_ObstacleHealth);
        v("m_ObstacleHealthModifyMultiplier", m_ObstacleHealthModifyMultiplier);
        v("HealthText", HealthText);
    }

protected:
    void OnEnable() override;
};
