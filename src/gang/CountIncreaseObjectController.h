#pragma once
// The member pickup: a rider standing on the track that joins the gang when a member runs into it.
// It always looks like a member of the gang's current strength, re-picking its skin whenever the
// gang's power changes or a "Power" upgrade is bought. It adds exactly one member, however many
// members touch it in the same step.

#include <string>
#include <vector>

#include "data/remote/IncrementalProperty.h"
#include "platform/Contacts.h"
#include "platform/Object.h"
#include "platform/ObjectBehaviour.h"
#include "platform/Signal.h"
#include "platform/Transform.h"

class GangSettings;
namespace Corvane::IncrementalIdle {
class IncrementalManager;
}

class CountIncreaseObjectController final : public Platform::ObjectBehaviour {
public:
    // Delay of the first skin choice after enabling, so that the gang and the remote values are ready.
    static constexpr float kFirstSkinDelay = 0.1f;

    // Display models, one per power threshold, weakest first (as for members).
    std::vector<Platform::Ref<Platform::Transform>> Skins;

    CountIncreaseObjectController() = default;
    // The first active gang of the loaded scenes, looked up on first use and cached (null without one).
    ::GangSettings* GangSettings();

    // Upgrade-manager listener: a "Power" upgrade re-picks the skin; other ids do nothing.
    void CheckForIncremental(const std::string& ID,
                             const Corvane::IncrementalIdle::IncrementalValue& incrementalValue);
    // Shows the skin for the gang's power (U("Power") + the gang's LocalMemberPower); no skin when no
    // threshold is reached.
    void ActivateCorrectSkin();

    bool Entered() const { return isEntered; }

    template <class V>
    void Fields(V& v) {
        v("Skins", Skins);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Platform::Collider& other) override;

private:
    // Adds the two power-hook listeners to the gang, once per enabling, when there is a gang.
    void ListenToGang();

    Platform::Ref<::GangSettings> gangSettings;
    bool isEntered = false;
    // The gang whose power hooks are listened to (once per enabling), and every subscription.
    Platform::Ref<::GangSettings> m_HookedGang;
    Platform::ConnectionList m_Connections;
};
