/*
 * Sets IsSpread on the touching member's gang; a collider without a gang is ignored.
 */
#include "track/SpreadGate.h"

#include "gang/GangSettings.h"
#include "gang/MemberSettings.h"

void SpreadGate::ApplyEffect(Platform::Collider& other) {
    if (::GangSettings* gang = MemberSettings::GangOf(other)) gang->IsSpread = true;
}
