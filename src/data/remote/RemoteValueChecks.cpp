/*
 * Repairs taken remote records in place and logs a warning for each repair. Floating-point
 * settings pass a finite test before the range clamp, because the clamp alone would turn NaN into
 * the upper end. Empty lists are filled from the local record when it has something to give. For
 * an upgrade the steps come first and the current index last, since the index has to be judged
 * against the final table.
 */
#include "data/remote/RemoteValueChecks.h"

#include <cmath>
#include <string>

#include "data/DataLog.h"
#include "data/remote/RemoteVariables.h"

namespace Corvane::Data::Remote {

namespace {

const char* const kTag = RemoteVariables::LogTag;

std::string Text(float value) {
    return std::isfinite(value) ? std::to_string(value) : std::string(std::isnan(value) ? "nan" : "infinity");
}

// Has to run before Clamp, where an infinity would become one end of the range instead of the
// fallback.
void RequireFinite(float& value, float fallback, const char* name) {
    if (std::isfinite(value)) return;
    LogWarning(kTag,
               std::string(name) + " " + Text(value) + " is not a finite number; using " + Text(fallback));
    value = fallback;
}

// A finite value outside [low, high] becomes the nearer end, with a warning.
void Clamp(float& value, float low, float high, const std::string& name) {
    if (value >= low && value <= high) return;
    const float clamped = value < low ? low : high;
    LogWarning(kTag, name + " " + Text(value) + " is outside " + Text(low) + " .. " + Text(high) +
                         "; using " + Text(clamped));
    value = clamped;
}

// Serves the integer fields. A float argument picks the plain function above, because a
// non-template function wins over a template that matches equally well.
template <class I>
void Clamp(I& value, I low, I high, const std::string& name) {
    if (value >= low && value <= high) return;
    const I clamped = value < low ? low : high;
    LogWarning(kTag, name + " " + std::to_string(value) + " is outside " + std::to_string(low) + " .. " +
                         std::to_string(high) + "; using " + std::to_string(clamped));
    value = clamped;
}

}  // namespace

void CheckParameters(Parameters& taken) {
    // A default-constructed record supplies the fallbacks, so they follow the initial values
    // written in Parameters.h.
    const Parameters fresh;
    // The clamp further down would also give 1; testing here gives the log its own wording, and
    // the clamp then finds nothing to change.
    if (taken.m_StartLoopLevel < 1) {
        LogWarning(kTag,
                   "m_StartLoopLevel " + std::to_string(taken.m_StartLoopLevel) + " is below 1; using 1");
        taken.m_StartLoopLevel = 1;
    }
    // A period of 0 or less would save on every frame; not finite would never save.
    if (!std::isfinite(taken.m_SavePeriod) || taken.m_SavePeriod <= 0.0f) {
        LogWarning(kTag, "m_SavePeriod " + Text(taken.m_SavePeriod) +
                             " is not a positive number of seconds; using " + Text(fresh.m_SavePeriod));
        taken.m_SavePeriod = fresh.m_SavePeriod;
    }
    RequireFinite(taken.m_BtnCollectShowDelay, fresh.m_BtnCollectShowDelay, "m_BtnCollectShowDelay");
    RequireFinite(taken.m_ChanceMeterIndicatorSpeed, fresh.m_ChanceMeterIndicatorSpeed,
                  "m_ChanceMeterIndicatorSpeed");
    RequireFinite(taken.m_InterstitialCooldown, fresh.m_InterstitialCooldown, "m_InterstitialCooldown");
    RequireFinite(taken.m_RateUsCooldown, fresh.m_RateUsCooldown, "m_RateUsCooldown");

    // The ranges are documented beside the fields (Parameters.h).
    using R = ParameterRanges;
    Clamp(taken.m_TargetFrame, R::kTargetFrame[0], R::kTargetFrame[1], "m_TargetFrame");
    // The period is finite and above 0 by now: a received 2.0 is raised to 5.0 here, while a
    // received 0 has already become 60.0.
    Clamp(taken.m_SavePeriod, R::kSavePeriod[0], R::kSavePeriod[1], "m_SavePeriod");
    Clamp(taken.m_StartLoopLevel, R::kStartLoopLevel[0], R::kStartLoopLevel[1], "m_StartLoopLevel");
    Clamp(taken.m_BtnCollectShowDelay, R::kBtnCollectShowDelay[0], R::kBtnCollectShowDelay[1],
          "m_BtnCollectShowDelay");
    Clamp(taken.m_ChanceMeterIndicatorSpeed, R::kChanceMeterIndicatorSpeed[0],
          R::kChanceMeterIndicatorSpeed[1], "m_ChanceMeterIndicatorSpeed");
    Clamp(taken.m_InterstitialCooldown, R::kInterstitialCooldown[0], R::kInterstitialCooldown[1],
          "m_InterstitialCooldown");
    Clamp(taken.m_InterstitialStartLevel, R::kInterstitialStartLevel[0], R::kInterstitialStartLevel[1],
          "m_InterstitialStartLevel");
    Clamp(taken.m_RateUsCooldown, R::kRateUsCooldown[0], R::kRateUsCooldown[1], "m_RateUsCooldown");
    for (size_t i = 0; i < taken.PowerRequarementsForLevelUp.size(); ++i)
        Clamp(taken.PowerRequarementsForLevelUp[i], R::kPowerRequirement[0], R::kPowerRequirement[1],
              "PowerRequarementsForLevelUp[" + std::to_string(i) + "]");
    if (taken.PowerRequarementsForLevelUp.empty()) {
        // Without thresholds no skin would be chosen and the gang would be invisible.
        LogWarning(kTag, "PowerRequarementsForLevelUp is empty; every member shows the first skin");
        // Added after the clamping loop, which is fine because 0 is the lower end of
        // kPowerRequirement.
        taken.PowerRequarementsForLevelUp = {0};
    }
}

void CheckIncremental(IncrementalData& taken, const IncrementalData& local) {
    if (taken.m_List.empty()) {
        if (!local.m_List.empty()) {
            LogWarning(kTag, "the upgrade list is empty; keeping the local list");
            // The copied list goes through the loop below like a remote one, so its steps and
            // indexes are checked too.
            taken.m_List = local.m_List;
        } else {
            LogWarning(kTag, "the upgrade list is empty");
        }
    }
    for (IncrementalIdle::IncrementalProperty& property : taken.m_List) {
        for (size_t i = 0; i < property.m_Values.size(); ++i) {
            IncrementalIdle::IncrementalValue& step = property.m_Values[i];
            const std::string name = "upgrade \"" + property.m_Id + "\" step " + std::to_string(i);
            // A negative cost would pay the player for buying, a negative income take coins away.
            Clamp<int64_t>(step.m_Cost, UpgradeRanges::kCost[0], UpgradeRanges::kCost[1], name + " m_Cost");
            // A value that is not finite becomes 0.0, which lies inside kValue. The temporary name
            // lives until the call returns, which is as long as its pointer is used.
            RequireFinite(step.m_Value, 0.0f, (name + " m_Value").c_str());
            Clamp(step.m_Value, UpgradeRanges::kValue[0], UpgradeRanges::kValue[1], name + " m_Value");
        }
        if (property.m_Values.empty()) {
            const IncrementalIdle::IncrementalProperty* fallback = nullptr;
            // Ids are compared exactly, so "power" does not find "Power". A local upgrade with the
            // right id but no steps is passed over and the search goes on.
            for (const auto& candidate : local.m_List)
                if (candidate.m_Id == property.m_Id && !candidate.m_Values.empty()) {
                    fallback = &candidate;
                    break;
                }
            if (fallback) {
                LogWarning(kTag, "upgrade \"" + property.m_Id + "\" has no steps; using its local steps");
                property.m_Values = fallback->m_Values;
            } else {
                LogWarning(kTag,
                           "upgrade \"" + property.m_Id + "\" has no steps; using one free step of value 0");
                // A default step has cost 0 and value 0, and gives index 0 something to name.
                property.m_Values.emplace_back();
            }
        }
        // Must follow the filling of the steps, since the limit is the size of the table: with 5
        // steps, index 9 becomes 4 and -2 becomes 0.
        const int32_t clamped = property.ClampIndex(property.m_CurrentValueIndex);
        if (clamped != property.m_CurrentValueIndex) {
            LogWarning(kTag, "upgrade \"" + property.m_Id + "\": m_CurrentValueIndex " +
                                 std::to_string(property.m_CurrentValueIndex) + " is outside its " +
                                 std::to_string(property.m_Values.size()) + " steps; using " +
                                 std::to_string(clamped));
            property.m_CurrentValueIndex = clamped;
        }
    }
}

// Tests for emptiness only; the entries of a non-empty order are taken as they came. When both
// orders are empty, the record stays empty and the warning is the only effect.
void CheckLevelOrder(LevelOrderData& taken, const LevelOrderData& local) {
    if (!taken.m_LevelList.empty()) return;
    if (!local.m_LevelList.empty()) {
        LogWarning(kTag, "the level order is empty; keeping the local order");
        taken.m_LevelList = local.m_LevelList;
    } else {
        LogWarning(kTag, "the level order is empty");
    }
}

}  // namespace Corvane::Data::Remote
