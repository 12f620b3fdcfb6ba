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

void RequireFinite(float& value, float fallback, const char* name) {
    if (std::isfinite(value)) return;
    LogWarning(kTag,
               std::string(name) + " " + Text(value) + " is not a finite number; using " + Text(fallback));
    value = fallback;
}

}  // namespace

void CheckParameters(Parameters& taken) {
    const Parameters fresh;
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
}

void CheckIncremental(IncrementalData& taken, const IncrementalData& local) {
    if (taken.m_List.empty()) {
        if (!local.m_List.empty()) {
            LogWarning(kTag, "the upgrade list is empty; keeping the local list");
            taken.m_List = local.m_List;
        } else {
            LogWarning(kTag, "the upgrade list is empty");
        }
    }
    for (IncrementalIdle::IncrementalProperty& property : taken.m_List) {
        if (property.m_Values.empty()) {
            const IncrementalIdle::IncrementalProperty* fallback = nullptr;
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
                property.m_Values.emplace_back();
            }
        }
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
