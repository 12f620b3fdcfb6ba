/*
 * Checks that a level's coin balance is shown without the coins whose images are still flying. The
 * flights are state shared beyond one test, so the fixture clears them before and after.
 */
#include <gtest/gtest.h>

#include "FeedbacksTestWorld.h"
#include "feedbacks/CoinsInFlight.h"
#include "platform/Time.h"
#include "ui/CurrencyBar.h"

using Corvane::Feedbacks::CoinsInFlight;

namespace {

class CoinsInFlightTest : public FeedbacksTest::FeedbacksFixture {
protected:
    CoinsInFlightTest() { CoinsInFlight::Clear(); }
    ~CoinsInFlightTest() override { CoinsInFlight::Clear(); }
};

TEST_F(CoinsInFlightTest, TheLevelsBarCountsCoinsAsTheirImagesLand) {
    player->m_Data.m_InGameCurrencies.m_Coin.m_Value = 10;
    auto* bar = world.CreateObject("Bar")->AddComponent<Corvane::UI::CurrencyBar>();
    bar->m_DataType = Corvane::Data::Local::PlayerDataType::TempData;
    const float now = Platform::Time::TimeSinceStart();
    // Held amounts are taken off the 10: 10 - 3 - 4 shows 3. After 0.3 s the first three have
    // landed and 6 shows, after 0.5 s the full 10.
    CoinsInFlight::Hold(3, now + 0.25f);
    CoinsInFlight::Hold(4, now + 0.45f);
    CoinsInFlight::Hold(0, now + 0.45f);    // nothing to hold
    CoinsInFlight::Hold(100, now + 50.0f);  // from a clock that started over: not a real flight
    EXPECT_EQ(bar->GetCurrency(), 3);
    Run(3);
    EXPECT_EQ(bar->GetCurrency(), 6);
    Run(2);
    EXPECT_EQ(bar->GetCurrency(), 10);
    // The saved balance is never held back.
    CoinsInFlight::Hold(5, Platform::Time::TimeSinceStart() + 0.5f);
    bar->m_DataType = Corvane::Data::Local::PlayerDataType::PersistentData;
    player->m_Data.m_Currencies.m_Coin.m_Value = 20;
    EXPECT_EQ(bar->GetCurrency(), 20);
}

}  // namespace
