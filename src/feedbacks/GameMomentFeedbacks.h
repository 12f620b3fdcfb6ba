#pragma once
// Feedback for moments that no single object of the track owns: a member joining or leaving the gang
// (whatever the cause: a gate, a pick-up, an obstacle) and an upgrade bought. It watches the gang of
// the level being played and the upgrade manager, and plays the matching effect list. Lives in the
// main scene for the whole run.

#include "platform/ObjectBehaviour.h"
#include "platform/Signal.h"
#include "platform/feedback/FeedbackPlayer.h"

class GangSettings;
namespace Corvane::IncrementalIdle {
class IncrementalManager;
}

namespace Corvane::Feedbacks {

class GameMomentFeedbacks final : public Platform::ObjectBehaviour {
public:
    Platform::Ref<Platform::FeedbackPlayer> m_MemberJoinedFeedback;
    Platform::Ref<Platform::FeedbackPlayer> m_MemberLostFeedback;
    Platform::Ref<Platform::FeedbackPlayer> m_UpgradeBoughtFeedback;

    template <class V>
    void Fields(V& v) {
        v("m_MemberJoinedFeedback", m_MemberJoinedFeedback);
        v("m_MemberLostFeedback", m_MemberLostFeedback);
        v("m_UpgradeBoughtFeedback", m_UpgradeBoughtFeedback);
    }

protected:
    void OnDisable() override;
    void OnUpdate() override;

private:
    void WatchUpgrades();
    void WatchGang();

    Platform::Ref<GangSettings> m_Gang;
    int32_t m_Members = -1;  // -1: not counted yet for this gang
    Platform::Ref<IncrementalIdle::IncrementalManager> m_UpgradeManager;
    Platform::ScopedConnection m_Upgrades;
};

}  // namespace Corvane::Feedbacks
