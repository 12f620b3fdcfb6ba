#include "track/SpreadGate.h"

#include "gang/GangSettings.h"
#include "gang/MemberSettings.h"

void SpreadGate::OnInteraction(Platform::Collider& other) {
    Gate::OnInteraction(other);
    MemberSettings* member = other.GetGameObject()->GetComponent<MemberSettings>();
    if (!member) return;
    if (::GangSettings* gang = member->GangSettings()) gang->IsSpread = true;
}
