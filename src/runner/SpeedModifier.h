#pragma once
// Changes the runner's speed along the track: a request eases the follower's speed to the requested
// one (bounded by m_MinSpeed and m_MaxSpeed) and, with m_Recover, back to the movement system's cruise
// speed after the request's duration. Keys: "Speed", "Duration".

#include "runner/BaseModifier.h"

namespace Corvane::RunnerGenerator {

class SpeedModifier : public BaseModifier {
public:
    bool m_Recover = true;
    float m_AccelerationSpeed = 2.0f;  // progress per second of a speed change
    float m_MaxSpeed = 15.0f;
    float m_MinSpeed = 1.0f;

    SpeedModifier() = default;
    using BaseModifier::StartModify;
    void StartModify(float speed, float duration, Callback callback);
    void SpeedUp() { StartModify(10.0f, 2.0f, {}); }
    void SpeedDown() { StartModify(1.0f, 2.0f, {}); }
    Platform::TimedTask DOModifySpeed(float target);

    template <class V>
    void Fields(V& v) {
        v("m_Recover", m_Recover);
        v("m_AccelerationSpeed", m_AccelerationSpeed);
        v("m_MaxSpeed", m_MaxSpeed);
        v("m_MinSpeed", m_MinSpeed);
    }

protected:
    Platform::TimedTask DOModify(ModifierParams params, Callback callback) override;
};

}  // namespace Corvane::RunnerGenerator
