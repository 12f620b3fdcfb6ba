// The advertisement rules: start level, play-time cooldown, ads switched off, rewarded requests and the
// provider's reports. The game manager only supplies the game-wide state here; its start-up is kept
// from running so that the state is the test's to set.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/AdsManager.h"
#include "economy/EconomyTestWorld.h"
#include "flow/GameManager.h"
#include "platform/Signal.h"
#include "platform/Time.h"
#include "support/LogCapture.h"

using Corvane::Managers::AdsManager;
using Corvane::Managers::GameManager;
using GameState = Corvane::Managers::GameManager::State;
using Platform::LogKind;
using TestSupport::LogCapture;

namespace {

// How often each callback of a request was called.
struct Calls {
    int closed = 0, opened = 0, success = 0, skipped = 0, failed = 0;

    // Each returned callback holds this object's address, so a Calls must stay in place for as
    // long as the manager can still report to it.
    AdsManager::Callback Closed() {
        return [this] { ++closed; };
    }
    AdsManager::Callback Opened() {
        return [this] { ++opened; };
    }
    AdsManager::Callback Success() {
        return [this] { ++success; };
    }
    AdsManager::Callback Skipped() {
        return [this] { ++skipped; };
    }
    AdsManager::Callback Failed() {
        return [this] { ++failed; };
    }
    int Total() const { return closed + opened + success + skipped + failed; }
};

class AdsManagerTest : public EconomyTest::EconomyWorld {
protected:
    AdsManagerTest() {
        game = world->CreateObject("GameManager")->AddComponent<GameManager>();
        game->SetEnabled(false);
        game->m_State = GameState::WaitingTapToPlay;
        player->m_Data.m_CurrentLevelIndex = 1;  // level number 2: interstitials allowed by default
    }
    // The provider flag is static and outlives this test's world, so it is put back for the next
    // test.
    ~AdsManagerTest() override { AdsManager::SetProviderPresent(false); }

    // The manager as the main scene holds it, started by one frame outside play.
    AdsManager& StartAds(bool providerPresent = true) {
        // The flag must be set before the frame below, because the manager looks at it when it
        // starts and switches ads off if there is no provider.
        AdsManager::SetProviderPresent(providerPresent);
        ads = world->CreateObject("AdsManager")->AddComponent<AdsManager>();
        host->RunFrames(1);
        return *ads;
    }
    // The state stays Playing after the call, so frames run later through host count as well until
    // a test sets another state.
    void Play(int frames) {
        game->m_State = GameState::Playing;
        host->RunFrames(frames);
    }
    // The cast truncates, so pass lengths that are whole frames. The sums in these tests come to
    // 0.25 seconds a frame: 20 seconds are 80 frames and 12.5 are 50. Quarters are exact in a
    // float, so the timers can be compared with EXPECT_EQ.
    static int FramesOf(float seconds) { return static_cast<int>(seconds / kFrame); }

    bool RequestRewarded(Calls& calls) {
        return ads->ShowRewarded("reward", Platform::AnalyticsParams().Set("slot", 1), calls.Success(),
                                 calls.Skipped(), calls.Failed());
    }

    GameManager* game = nullptr;
    AdsManager* ads = nullptr;
};

}  // namespace

TEST_F(AdsManagerTest, WithoutAProviderAdsAreSwitchedOffAtStartAndRewardsAreGivenAtOnce) {
    LogCapture log;
    StartAds(false);
    EXPECT_FALSE(ads->m_IsAdsActive);
    EXPECT_TRUE(log.Contains("no advertisement provider", LogKind::Info));

    Calls calls;
    EXPECT_TRUE(RequestRewarded(calls));
    EXPECT_EQ(calls.success, 1);
    EXPECT_EQ(calls.Total(), 1);
    // Granted although the timer is still at 0: with ads off the cooldown is not asked.
    EXPECT_TRUE(ads->ShowInterstitial());
}

TEST_F(AdsManagerTest, WithAProviderAdsStayOn) {
    StartAds();
    EXPECT_TRUE(ads->m_IsAdsActive);
    EXPECT_TRUE(AdsManager::Instance() == ads);
}

TEST_F(AdsManagerTest, OnTheFirstLevelEveryInterstitialIsRefusedWithTheDefaultStartLevel) {
    player->m_Data.m_CurrentLevelIndex = 0;
    StartAds();
    ASSERT_EQ(ads->m_InterstitialStartLevel(), 2);
    // 100 seconds are far past the cooldown of 20, so the level alone causes the refusal: index 0
    // is level number 1, below the start level 2. Being refused leaves the timer at 100.
    Play(FramesOf(100.0f));
    Calls calls;
    EXPECT_FALSE(ads->ShowInterstitial(calls.Closed(), calls.Opened()));
    ads->GetInters();
    EXPECT_EQ(ads->InterstitialTimer(), 100.0f);

    // A refused request stores no callbacks.
    ads->OnInterstitialOpened();
    ads->OnInterstitialClosed();
    EXPECT_EQ(calls.Total(), 0);
}

TEST_F(AdsManagerTest, CooldownMustBeExceededNotJustReached) {
    StartAds();
    ASSERT_EQ(ads->m_InterstitialCooldown(), 20.0f);
    Play(FramesOf(20.0f));
    ASSERT_EQ(ads->InterstitialTimer(), 20.0f);
    EXPECT_FALSE(ads->ShowInterstitial());

    // One more frame takes the timer from 20.0 to 20.25, the first value above the cooldown. The
    // grant sets it back to 0, so the next request is refused at once.
    Play(1);
    EXPECT_TRUE(ads->ShowInterstitial());
    EXPECT_EQ(ads->InterstitialTimer(), 0.0f);
    EXPECT_FALSE(ads->ShowInterstitial());
}

TEST_F(AdsManagerTest, OnlyTimeInThePlayStateCounts) {
    StartAds();
    // The loop goes through the state numbers 0 to 11 and leaves out Playing. 30 seconds are
    // longer than the cooldown, so a state that counted would show in the timers and also let the
    // request after the loop through.
    for (int32_t value = 0; value <= 11; ++value) {
        const auto state = static_cast<GameState>(value);
        if (state == GameState::Playing) continue;
        SCOPED_TRACE(value);
        game->m_State = state;
        host->RunFrames(FramesOf(30.0f));
        EXPECT_EQ(ads->InterstitialTimer(), 0.0f);
        EXPECT_EQ(ads->RateUsTimer(), 0.0f);
    }
    EXPECT_FALSE(ads->ShowInterstitial());

    // Leaving play pauses the timers without resetting them: 12.5 + 8 = 20.5, and the 60 seconds
    // in Completed add nothing.
    Play(FramesOf(12.5f));
    game->m_State = GameState::Completed;
    host->RunFrames(FramesOf(60.0f));
    Play(FramesOf(8.0f));
    EXPECT_EQ(ads->InterstitialTimer(), 20.5f);
    EXPECT_EQ(ads->RateUsTimer(), 20.5f);
}

TEST_F(AdsManagerTest, PlayTimeIsScaledFrameTime) {
    StartAds();
    // At half speed each of the 80 frames adds 0.125 seconds, which makes 10.
    Platform::Time::SetTimeScale(0.5f);
    Play(FramesOf(20.0f));
    EXPECT_EQ(ads->InterstitialTimer(), 10.0f);
    // The scale is set through a static call and not on this test's world, so it is put back by
    // hand.
    Platform::Time::SetTimeScale(1.0f);
}

TEST_F(AdsManagerTest, WithoutAGameManagerNoTimeCounts) {
    world->Destroy(game->GetGameObject());
    // The pointer must not be used after Destroy. Frames are run through host below because Play
    // would write to the game manager.
    game = nullptr;
    StartAds();
    host->RunFrames(FramesOf(30.0f));
    EXPECT_EQ(ads->InterstitialTimer(), 0.0f);
}

TEST_F(AdsManagerTest, WithAdsOffInterstitialsAreGrantedWithoutTouchingTheTimer) {
    player->m_Data.m_CurrentLevelIndex = 0;  // a level that would refuse them with ads on
    StartAds();
    Play(FramesOf(12.5f));
    ads->DisableAds();

    Calls calls;
    // With ads on, two rules would refuse this: level number 1 is below the start level, and 12.5
    // is under the cooldown of 20.
    EXPECT_TRUE(ads->ShowInterstitial(calls.Closed(), calls.Opened()));
    EXPECT_EQ(ads->InterstitialTimer(), 12.5f);
    ads->OnInterstitialOpened();
    ads->OnInterstitialClosed();
    EXPECT_EQ(calls.Total(), 0);  // nothing was stored
}

TEST_F(AdsManagerTest, WithAdsOffRewardedRequestsSucceedAtOnceAndLeaveTheTimer) {
    // The flag asks for a reset on rewarded requests, yet with ads off the timer keeps its 12.5
    // seconds.
    remote->m_Parameters.m_IsRewardResetInter = true;
    StartAds();
    Play(FramesOf(12.5f));
    ads->DisableAds();

    Calls calls;
    EXPECT_TRUE(RequestRewarded(calls));
    EXPECT_EQ(calls.success, 1);
    EXPECT_EQ(calls.Total(), 1);
    EXPECT_EQ(ads->InterstitialTimer(), 12.5f);

    // Callbacks may be missing.
    EXPECT_TRUE(ads->ShowRewarded("reward", {}));
}

TEST_F(AdsManagerTest, WithAdsOnRewardedRequestsCallNothingAndResetTheTimerOnlyWhenAsked) {
    StartAds();
    // The timer carries over from one pass to the next. The first request leaves it at 12.5, so
    // the second pass reaches 25 before its request drops it to 0.
    for (bool resetInter : {false, true}) {
        SCOPED_TRACE(resetInter);
        remote->m_Parameters.m_IsRewardResetInter = resetInter;
        Play(FramesOf(12.5f));
        const float before = ads->InterstitialTimer();
        Calls calls;
        EXPECT_TRUE(RequestRewarded(calls));
        EXPECT_EQ(calls.Total(), 0);
        EXPECT_EQ(ads->InterstitialTimer(), resetInter ? 0.0f : before);
    }
}

TEST_F(AdsManagerTest, GrantedRequestStoresItsCallbacksForEveryLaterReport) {
    StartAds();
    Play(FramesOf(20.0f) + 1);
    Calls first;
    ASSERT_TRUE(ads->ShowInterstitial(first.Closed(), first.Opened()));
    EXPECT_EQ(first.Total(), 0);  // granting calls nothing itself

    LogCapture log;
    Play(4);
    ads->OnInterstitialOpened();
    EXPECT_EQ(ads->InterstitialTimer(), 0.0f);
    EXPECT_TRUE(log.Contains("Interstitial Opened", LogKind::Info));
    Play(4);
    ads->OnInterstitialClosed();
    EXPECT_EQ(ads->InterstitialTimer(), 0.0f);
    EXPECT_TRUE(log.Contains("Interstitial Closed", LogKind::Info));
    // A report does not use up the stored callback: this second opened report calls the same one
    // again.
    ads->OnInterstitialOpened();
    EXPECT_EQ(first.opened, 2);
    EXPECT_EQ(first.closed, 1);

    // A request that gives only one callback replaces only that one.
    Play(FramesOf(20.0f) + 1);
    Calls second;
    // A nullptr keeps the stored opened callback instead of clearing it, so first is still called
    // after this request and has to be alive until the end of the test.
    ASSERT_TRUE(ads->ShowInterstitial(second.Closed(), nullptr));
    ads->OnInterstitialOpened();
    ads->OnInterstitialClosed();
    EXPECT_EQ(first.opened, 3);
    EXPECT_EQ(first.closed, 1);
    EXPECT_EQ(second.closed, 1);
    EXPECT_EQ(second.opened, 0);

    Play(FramesOf(20.0f) + 1);
    Calls third;
    ASSERT_TRUE(ads->ShowInterstitial(nullptr, third.Opened()));
    ads->OnInterstitialOpened();
    ads->OnInterstitialClosed();
    EXPECT_EQ(third.opened, 1);
    EXPECT_EQ(second.closed, 2);
    EXPECT_EQ(first.opened, 3);
}

TEST_F(AdsManagerTest, ReportsWithoutStoredCallbacksOnlyResetTheTimer) {
    StartAds();
    Play(FramesOf(5.0f));
    ads->OnInterstitialClosed();
    EXPECT_EQ(ads->InterstitialTimer(), 0.0f);
    Play(FramesOf(5.0f));
    ads->OnInterstitialOpened();
    EXPECT_EQ(ads->InterstitialTimer(), 0.0f);
    // The reports reset the interstitial timer but not this one, which runs on through both: 5 + 5
    // = 10.
    EXPECT_EQ(ads->RateUsTimer(), 10.0f);
}

TEST_F(AdsManagerTest, AutoShowGrantsAnInterstitialEachTimeTheCooldownIsPassedInPlay) {
    remote->m_Parameters.m_InterAutoShow = true;
    StartAds();
    Play(FramesOf(20.0f));
    EXPECT_EQ(ads->InterstitialTimer(), 20.0f);
    Play(1);
    EXPECT_EQ(ads->InterstitialTimer(), 0.0f);
    Play(FramesOf(20.0f) + 1);
    EXPECT_EQ(ads->InterstitialTimer(), 0.0f);
    // The two rounds took 81 frames each, and 162 frames of 0.25 seconds are 40.5. Granting an
    // interstitial leaves this timer alone.
    EXPECT_EQ(ads->RateUsTimer(), 40.5f);

    // On a level before the start level nothing is granted, so the timer keeps growing.
    player->m_Data.m_CurrentLevelIndex = 0;
    Play(FramesOf(30.0f));
    EXPECT_EQ(ads->InterstitialTimer(), 30.0f);
}

TEST_F(AdsManagerTest, RulesFollowTheRemoteParametersAtTheMomentOfUse) {
    StartAds();
    remote->m_Parameters.m_InterstitialCooldown = 5.0f;
    Play(FramesOf(5.0f) + 1);
    EXPECT_TRUE(ads->ShowInterstitial());

    ads->set_m_InterstitialStartLevel(4);
    // The setter writes through to the remote parameters, the same values the rules read, so the
    // new start level holds from the next request on.
    EXPECT_EQ(remote->m_Parameters.m_InterstitialStartLevel, 4);
    player->m_Data.m_CurrentLevelIndex = 2;  // level number 3
    Play(FramesOf(5.0f) + 1);
    EXPECT_FALSE(ads->ShowInterstitial());
    // The refusal above left the timer at 5.25, so no more play is needed here. A level number
    // equal to the start level is enough.
    player->m_Data.m_CurrentLevelIndex = 3;  // level number 4
    EXPECT_TRUE(ads->ShowInterstitial());

    ads->set_m_InterstitialCooldown(7.0f);
    ads->set_m_InterAutoShow(true);
    ads->set_m_RateUsCooldown(9.0f);
    EXPECT_EQ(remote->m_Parameters.m_InterstitialCooldown, 7.0f);
    EXPECT_TRUE(remote->m_Parameters.m_InterAutoShow);
    EXPECT_EQ(ads->m_RateUsCooldown(), 9.0f);
}

TEST_F(AdsManagerTest, AdsLoadedResetsTheTimerAndShowsTheBannerLineExactlyWhenAdsAreOn) {
    StartAds();
    std::vector<bool> shown;
    const Platform::ScopedConnection banner(
        ads->BannerLineShown, ads->BannerLineShown.Connect([&](bool on) { shown.push_back(on); }));
    Play(FramesOf(5.0f));
    ads->OnAdsLoaded();
    EXPECT_EQ(ads->InterstitialTimer(), 0.0f);
    ads->DisableAds();
    ads->OnAdsLoaded();
    ads->EnableAds();
    ads->OnAdsLoaded();
    // Each load report sends the current on or off state, so three reports give three entries.
    // DisableAds and EnableAds send nothing themselves.
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true}));
}

TEST_F(AdsManagerTest, DebugOperationsGoThroughTheSameRules) {
    remote->m_Parameters.m_IsRewardResetInter = true;
    StartAds();
    Play(FramesOf(20.0f) + 1);
    // The timer stands at 20.25, so this request passes the cooldown and is granted. On a level
    // that is refused, the same call leaves the timer as it is.
    ads->GetInters();
    EXPECT_EQ(ads->InterstitialTimer(), 0.0f);
    Play(FramesOf(3.0f));
    // This reset comes from the remote flag set at the top, since 3 seconds would be too short for
    // an interstitial.
    ads->GetRewarded();
    EXPECT_EQ(ads->InterstitialTimer(), 0.0f);
}

TEST_F(AdsManagerTest, ReportCallbackThatIsReplacedWhileItRunsFinishesSafely) {
    // A cooldown below zero (a bad remote value) grants every request, even one made from inside a
    // report, so a callback can replace itself while it runs.
    remote->m_Parameters.m_InterstitialCooldown = -1.0f;
    StartAds();
    const std::string first(64, 'a');  // held on the heap by the callback
    for (bool opened : {true, false}) {
        SCOPED_TRACE(opened ? "opened" : "closed");
        std::vector<std::string> journal;
        // The callback first replaces itself in the manager and only then reads its captured
        // string. If the manager ran its stored copy in place, the replacement would destroy that
        // string before it is read.
        AdsManager::Callback replacing = [this, &journal, first, opened] {
            AdsManager::Callback next = [&journal] { journal.push_back("second"); };
            EXPECT_TRUE(opened ? ads->ShowInterstitial(nullptr, next) : ads->ShowInterstitial(next, nullptr));
            journal.push_back(first);
        };
        ASSERT_TRUE(opened ? ads->ShowInterstitial(nullptr, replacing)
                           : ads->ShowInterstitial(replacing, nullptr));
        // The first report runs the replacing callback and the second runs the one it stored, so
        // the journal holds the long string and then "second".
        for (int report = 0; report < 2; ++report)
            opened ? ads->OnInterstitialOpened() : ads->OnInterstitialClosed();
        EXPECT_EQ(journal, (std::vector<std::string>{first, "second"}));
    }
}
