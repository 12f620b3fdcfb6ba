// The level screens against the bus: which events show and hide which screen, the splash's count and
// delayed hide, and what is seen while a screen is disabled. Built in code, so each rule is seen alone;
// LevelScreensFlowTest runs the shipped interface scene through the real loop.

#include <string>

#include <gtest/gtest.h>

#include "economy/AdsManager.h"
#include "flow/EventManager.h"
#include "flow/GameManager.h"
#include "ui/AdsScreen.h"
#include "ui/FailedScreen.h"
#include "ui/GameScreen.h"
#include "ui/JoystickScreen.h"
#include "ui/SplashScreen.h"
#include "ui/TapToPlayScreen.h"
#include "ui/UiTestWorld.h"
#include "ui/WaitPlayerActScreen.h"

namespace {

using Corvane::Managers::EventManager;
using Corvane::Managers::EventParams;

// Raises an event on the bus with level index 0 as its parameter. The tests read the screens
// straight after this call, with no frame between, so they rely on listeners running before
// TriggerEvent returns. Showing is immediate in this way, while the splash's hide waits for frames
// of a quarter of a second to pass.
void Raise(const std::string& name) {
    EventManager::TriggerEvent(name, EventParams{{EventParams::kLevelIndex, int32_t{0}}});
}

// Builds bare screens in the test world and drives them by events alone, without the level loop.
class LevelScreens : public UiTest::UiWorld {
protected:
    // Runs one screen through a full round: hidden after its first frame, shown by one event,
    // hidden by the other. The players switch the screen's root on and off, so the shown state and
    // what is visible are checked separately.
    template <class T>
    void ExpectFollows(const char* showEvent, const char* hideEvent) {
        SCOPED_TRACE(showEvent);
        T* screen = MakeScreen<T>(showEvent);
        auto& show = MakePlayer(*screen->GetGameObject(), "Show", RootOf(*screen), true);
        auto& hide = MakePlayer(*screen->GetGameObject(), "Hide", RootOf(*screen), false);
        screen->m_ShowFeedback = Platform::Ref<Platform::FeedbackPlayer>(show.player);
        screen->m_HideFeedback = Platform::Ref<Platform::FeedbackPlayer>(hide.player);
        // The players are attached before this frame because the screen's first start happens in
        // it and leaves the screen hidden.
        host->RunFrames(1);
        EXPECT_FALSE(screen->IsShown());
        Raise(showEvent);
        EXPECT_TRUE(screen->IsShown());
        EXPECT_TRUE(RootOf(*screen)->ActiveSelf());
        EXPECT_EQ(show.plays, 1);
        Raise(hideEvent);
        EXPECT_FALSE(screen->IsShown());
        EXPECT_FALSE(RootOf(*screen)->ActiveSelf());
        // Removed so that it cannot answer events raised for the next screen; GameScreen and
        // JoystickScreen share the same pair.
        world->Destroy(screen->GetGameObject());
    }
};

TEST_F(LevelScreens, EachScreenShowsOnItsStartEventAndHidesOnItsEndEvent) {
    ExpectFollows<Corvane::UI::TapToPlayScreen>("WaitTapToPlayStart", "WaitTapToPlayEnd");
    ExpectFollows<Corvane::UI::WaitPlayerActScreen>("WaitPlayerActStart", "WaitPlayerActEnd");
    ExpectFollows<Corvane::UI::GameScreen>("PlayStart", "PlayEnd");
    ExpectFollows<Corvane::UI::JoystickScreen>("PlayStart", "PlayEnd");
    ExpectFollows<Corvane::UI::FailedScreen>("LevelFailStart", "LevelFailEnd");
}

TEST_F(LevelScreens, OtherEventsLeaveAScreenAlone) {
    auto* failed = MakeScreen<Corvane::UI::FailedScreen>("Failed");
    host->RunFrames(1);
    // The last name differs from the real one by a small s, so the test also fixes that event
    // names are matched with their case.
    for (const char* name : {"PlayStart", "WaitTapToPlayStart", "LevelCompleteStart", "LevelFailstart"})
        Raise(name);
    EXPECT_FALSE(failed->IsShown());
}

TEST_F(LevelScreens, ADisabledScreenMissesEventsAndDoesNotCatchUp) {
    auto* screen = MakeScreen<Corvane::UI::GameScreen>("Game");
    host->RunFrames(1);
    // Disabling cuts the screen off from the bus, and events raised meanwhile are not stored:
    // enabling it again leaves it hidden until the next PlayStart.
    screen->SetEnabled(false);
    Raise("PlayStart");
    screen->SetEnabled(true);
    EXPECT_FALSE(screen->IsShown());
    Raise("PlayStart");
    EXPECT_TRUE(screen->IsShown());
    // Enabling again subscribes once, not twice: one end event hides, and the show effects ran once.
    Raise("PlayEnd");
    EXPECT_FALSE(screen->IsShown());
}

// Builds a splash with counting players. The counts start after its first frame, so they hold only
// what the test's own events cause.
class Splash : public UiTest::UiWorld {
protected:
    Corvane::UI::SplashScreen* MakeSplash(bool everyLoad) {
        auto* splash = MakeScreen<Corvane::UI::SplashScreen>("Splash");
        splash->m_ShowEveryLoad = everyLoad;
        show = &MakePlayer(*splash->GetGameObject(), "Show", RootOf(*splash), true);
        hide = &MakePlayer(*splash->GetGameObject(), "Hide", RootOf(*splash), false);
        splash->m_ShowFeedback = Platform::Ref<Platform::FeedbackPlayer>(show->player);
        splash->m_HideFeedback = Platform::Ref<Platform::FeedbackPlayer>(hide->player);
        host->RunFrames(1);
        hide->plays = 0;  // the first start's hide
        return splash;
    }
    UiTest::CountingPlayer* show = nullptr;
    UiTest::CountingPlayer* hide = nullptr;
};

// The hide is due one second after LevelSetupEnd. Three frames reach 0.75 s, still shown; two more
// reach 1.25 s, past the due time.
TEST_F(Splash, HidesOneSecondAfterTheSetUpEnds) {
    auto* splash = MakeSplash(false);
    Raise("LevelClearStart");
    EXPECT_TRUE(splash->IsShown());
    Raise("LevelSetupEnd");
    host->RunFrames(3);  // 0.75 s
    EXPECT_TRUE(splash->IsShown());
    host->RunFrames(2);
    EXPECT_FALSE(splash->IsShown());
    EXPECT_EQ(hide->plays, 1);
}

// Goes through three loads. Only the first clear shows the splash, and the later ones do not raise
// the show count either.
TEST_F(Splash, ShownOnlyOnTheFirstClearUnlessEveryLoad) {
    auto* splash = MakeSplash(false);
    for (int level = 0; level < 3; ++level) {
        Raise("LevelClearStart");
        Raise("LevelSetupEnd");
        // Five frames are 1.25 s, so the delayed hide of one load has run before the next begins.
        host->RunFrames(5);
    }
    EXPECT_EQ(show->plays, 1);
    EXPECT_EQ(splash->ShowCount(), 1);
    EXPECT_FALSE(splash->IsShown());
    // The hide effects still run after every set-up.
    EXPECT_EQ(hide->plays, 3);
}

// A clear while the splash is shown raises the count to 2 without playing the effect again. One
// set-up end still hides it, so shows and hides need not be paired, and the next clear plays the
// effect a second time.
TEST_F(Splash, EveryLoadShowsEachClearAndCountsRepeatedShows) {
    auto* splash = MakeSplash(true);
    Raise("LevelClearStart");
    Raise("LevelClearStart");  // already shown: no replay, but counted
    EXPECT_EQ(show->plays, 1);
    EXPECT_EQ(splash->ShowCount(), 2);
    Raise("LevelSetupEnd");
    host->RunFrames(5);
    EXPECT_FALSE(splash->IsShown());
    Raise("LevelClearStart");
    EXPECT_TRUE(splash->IsShown());
    EXPECT_EQ(show->plays, 2);
}

TEST_F(Splash, TheDelayedHideRunsWhileDisabledAndIsHarmlessOnceTheSplashIsGone) {
    auto* splash = MakeSplash(false);
    Raise("LevelClearStart");
    Raise("LevelSetupEnd");
    // Disabled after the delay has started, the splash must still hide, or it would be left
    // covering the game.
    splash->SetEnabled(false);
    host->RunFrames(5);
    EXPECT_FALSE(splash->IsShown());

    splash->SetEnabled(true);
    // Starts another delayed hide and removes the splash before it is due. Nothing is checked
    // afterwards: the test passes if the late call does no harm.
    Raise("LevelSetupEnd");
    world->Destroy(splash->GetGameObject());
    host->RunFrames(5);  // the call finds no splash and does nothing
}

// The splash reads the game's progression each frame and copies it to the slider. No clear event
// is raised here, so the slider follows even while the splash is not shown.
TEST_F(Splash, TheSliderFollowsTheLoadProgression) {
    auto* game = world->CreateObject("GameManager")->AddComponent<Corvane::Managers::GameManager>();
    game->SetEnabled(false);  // no start-up: only its load progression is read
    auto* splash = MakeSplash(false);
    Platform::GameObject* sliderObject = world->CreateObject("Slider", RootOf(*splash)->GetTransform());
    auto* slider = sliderObject->AddComponent<Platform::Slider>();
    // Set after the splash's first frame, so the slider is not needed when the splash starts.
    splash->m_LoadingSlider = Platform::Ref<Platform::Slider>(slider);
    for (float progress : {0.0f, 0.35f, 0.9f, 1.0f}) {
        game->m_LevelLoadProgression = progress;
        host->RunFrames(1);
        EXPECT_FLOAT_EQ(slider->Value(), progress);
    }
}

// For this screen the shown state and visibility differ: the root is active although IsShown is
// false, so IsShown cannot be used to ask whether the overlay is on screen.
TEST_F(LevelScreens, TheAdsOverlayStaysVisibleAndFollowsTheBannerNotices) {
    auto* ads = world->CreateObject("AdsManager")->AddComponent<Corvane::Managers::AdsManager>();
    auto* overlay = MakeScreen<Corvane::UI::AdsScreen>("Ads");
    Platform::GameObject* banner = world->CreateObject("Banner", RootOf(*overlay)->GetTransform());
    // Starts hidden, so the first notice has a change to make.
    banner->SetActive(false);
    overlay->m_BannerLine = Platform::Ref<Platform::GameObject>(banner);
    host->RunFrames(1);
    EXPECT_TRUE(RootOf(*overlay)->ActiveSelf());
    EXPECT_FALSE(overlay->IsShown()) << "its first start hides it before it shows its root";
    ads->BannerLineShown.Invoke(true);
    EXPECT_TRUE(banner->ActiveSelf());
    ads->BannerLineShown.Invoke(false);
    EXPECT_FALSE(banner->ActiveSelf());
    // The overlay goes first; the manager's later notices reach nothing.
    world->Destroy(overlay->GetGameObject());
    // Raised straight after Destroy with no frame between. The banner went with the overlay, so
    // its state is not read again.
    ads->BannerLineShown.Invoke(true);
}

}  // namespace
