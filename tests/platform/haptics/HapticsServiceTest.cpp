/*
 * Sends haptic requests through the static HapticsService and compares what reaches the active
 * host with what the service records for itself.
 */
#include <gtest/gtest.h>

#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/HostEvents.h"
#include "platform/haptics/HapticsService.h"

using namespace Platform;

namespace {

TEST(HapticsService, RequestsReachTheHostAsVibrationsAndAreRecorded) {
    HeadlessBackend host;
    HostEvents::SetActive(&host);
    HapticsService::ClearRecorded();
    HapticsService::PlayPreset(HapticPreset::HeavyImpact);
    HapticsService::PlayPreset(HapticPreset::None);  // nothing to feel: not sent
    HapticsService::PlayTransient(2.0f, 0.5f);       // clamped to full intensity
    HapticsService::PlayContinuous(0.5f, 0.5f, 1.5f);
    HapticsService::UpdateContinuous(0.2f, 0.1f);
    HapticsService::StopContinuous();
    HapticsService::PlayPattern({0, 50, 100, 70});
    // The host is a local object, so it is unregistered before the test ends.
    HostEvents::SetActive(nullptr);
    // 1.5 s arrives as 1500 ms, the stop as 0, and the pattern as 50 + 70 = 120. The update sends
    // no vibration but is recorded, which makes 6 records for 5 vibrations.
    EXPECT_EQ(host.Vibrations(), (std::vector<int32_t>{40, 40, 1500, 0, 120}));
    ASSERT_EQ(HapticsService::Recorded().size(), 6u);
    EXPECT_EQ(HapticsService::Recorded()[3].kind, HapticRequest::Kind::ContinuousUpdate);
    HapticsService::PlayPreset(HapticPreset::Success);  // no host: recorded only
    EXPECT_EQ(HapticsService::Recorded().size(), 7u);
}

}  // namespace
