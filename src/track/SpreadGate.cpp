#include "track/SpreadGate.h"

#include "gang/GangSettings.h"
#include "gang/MemberSettings.h"

void SpreadGate::OnInteraction(Platform::Collider& other) {
    Gate::OnInteraction(other);
    if (::GangSettings* gang = MemberSettings::GangOf(other)) gang->IsSpread = true;
}
