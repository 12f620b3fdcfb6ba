// The screen base: how it fits its canvas to the device, finds the interface camera, starts hidden,
// and plays its show and hide effect lists.

#include <limits>

#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "ui/Screen.h"
#include "ui/ScreenFit.h"
#include "ui/UiTestWorld.h"

namespace {

using Corvane::Core::UI::CanvasMatchFor;
using Corvane::Core::UI::ScreenDiagonalInches;
using Platform::ScreenInfo;

// Tests the screen base through a small derived class that counts calls to Hide and passes them
// on. The base takes the derived type as its template argument, so Instance returns the probe
// itself. The fit tests call plain functions of width, height and density. The others set the
// device or cameras before making a screen, which takes them in as it is made, and then run
// frames, the first of which performs the screen's start.
class ProbeScreen final : public Corvane::Core::UI::Screen<ProbeScreen> {
public:
    int hideCalls = 0;
    void Hide() override {
        ++hideCalls;
        Screen::Hide();
    }
};

// The diagonal in pixels is divided by the density: 450 by 600 gives 750, and at 100 per inch that
// is 7.5, which already matches height. 4494 by 5992 gives 7490, at 1000 per inch 7.49, and
// matches width.
TEST(ScreenFit, TabletsMatchHeightAndPhonesWidth) {
    struct Case {
        ScreenInfo screen;
        float diagonal;
        float match;
    } cases[] = {
        {{450, 600, 100.0f}, 7.5f, 1.0f},      // exactly the threshold
        {{4494, 5992, 1000.0f}, 7.49f, 0.0f},  // just below it
        {{1080, 1920, 440.0f}, 5.007f, 0.0f},  // a phone
        {{1536, 2048, 132.0f}, 19.39f, 1.0f},  // a tablet
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ScreenDiagonalInches(c.screen), c.diagonal, 0.01f)
            << c.screen.width << "x" << c.screen.height;
        EXPECT_EQ(CanvasMatchFor(c.screen), c.match) << c.screen.width << "x" << c.screen.height;
    }
    // A device that reports no density counts as a large screen.
    EXPECT_EQ(ScreenDiagonalInches({1080, 1920, 0.0f}), std::numeric_limits<float>::infinity());
    EXPECT_EQ(CanvasMatchFor({1080, 1920, 0.0f}), 1.0f);
}

class ScreenSetup : public UiTest::UiWorld {};

TEST_F(ScreenSetup, LeavesTheVisualRootInactiveAndFitsTheScalerToTheDevice) {
    application->SetScreen({1536, 2048, 132.0f});
    auto* tablet = MakeScreen<ProbeScreen>("Tablet");
    EXPECT_EQ(ProbeScreen::Instance(), tablet);
    EXPECT_FALSE(RootOf(*tablet)->ActiveSelf());
    EXPECT_EQ(RootOf(*tablet)->GetComponent<Platform::CanvasScaler>()->matchWidthOrHeight, 1.0f);
    EXPECT_EQ(tablet->m_State, ProbeScreen::State::Hidden);

    // The first screen is destroyed before the next is made, so that Instance can be checked to
    // return the new one.
    world->Destroy(tablet->GetGameObject());
    application->SetScreen({1080, 1920, 440.0f});
    auto* phone = MakeScreen<ProbeScreen>("Phone");
    EXPECT_EQ(ProbeScreen::Instance(), phone);
    EXPECT_EQ(RootOf(*phone)->GetComponent<Platform::CanvasScaler>()->matchWidthOrHeight, 0.0f);
}

// The first camera has no tag and the canvas stays without one, which shows that the camera is
// chosen by tag and not merely because it exists.
TEST_F(ScreenSetup, GivesTheCanvasTheInterfaceCameraOnlyWhenOneIsTagged) {
    auto* untagged = world->CreateObject("Other Camera")->AddComponent<Platform::Camera>();
    auto* plain = MakeScreen<ProbeScreen>("Plain");
    EXPECT_FALSE(RootOf(*plain)->GetComponent<Platform::Canvas>()->worldCamera);
    world->Destroy(plain->GetGameObject());

    Platform::GameObject* cameraObject = world->CreateObject("UI Camera");
    cameraObject->SetTag("UICamera");
    auto* camera = cameraObject->AddComponent<Platform::Camera>();
    auto* screen = MakeScreen<ProbeScreen>("WithCamera");
    EXPECT_EQ(RootOf(*screen)->GetComponent<Platform::Canvas>()->worldCamera.Get(), camera);
    EXPECT_NE(RootOf(*screen)->GetComponent<Platform::Canvas>()->worldCamera.Get(), untagged);
}

TEST_F(ScreenSetup, ShowPlaysOnceWhileShownAndHidePlaysEveryTime) {
    auto* screen = MakeScreen<ProbeScreen>("Screen");
    // The effect lists are what switch the visual root, on for show and off for hide; the screen
    // itself only plays them and keeps its state.
    auto& show = MakePlayer(*screen->GetGameObject(), "Show", RootOf(*screen), true);
    auto& hide = MakePlayer(*screen->GetGameObject(), "Hide", RootOf(*screen), false);
    screen->m_ShowFeedback = Platform::Ref<Platform::FeedbackPlayer>(show.player);
    screen->m_HideFeedback = Platform::Ref<Platform::FeedbackPlayer>(hide.player);
    host->RunFrames(1);
    // First start of a screen nothing has shown: the hide effects run once.
    EXPECT_EQ(screen->hideCalls, 1);
    EXPECT_EQ(hide.plays, 1);

    screen->Show();
    screen->Show();
    EXPECT_EQ(show.plays, 1);
    EXPECT_EQ(screen->m_State, ProbeScreen::State::Shown);
    EXPECT_TRUE(RootOf(*screen)->ActiveSelf());

    screen->Hide();
    screen->Hide();
    // One play from the first start and two from the calls above. Unlike Show, Hide does not check
    // whether the state is already reached.
    EXPECT_EQ(hide.plays, 3);
    EXPECT_EQ(screen->m_State, ProbeScreen::State::Hidden);
    EXPECT_FALSE(RootOf(*screen)->ActiveSelf());
}

TEST_F(ScreenSetup, AScreenShownBeforeItsFirstStartIsNotHidden) {
    auto* screen = MakeScreen<ProbeScreen>("Screen");
    auto& hide = MakePlayer(*screen->GetGameObject(), "Hide", nullptr, false);
    screen->m_HideFeedback = Platform::Ref<Platform::FeedbackPlayer>(hide.player);
    // Called before any frame has run, so the state is already Shown when the start comes, and the
    // start then leaves out its hide.
    screen->Show();
    host->RunFrames(2);
    EXPECT_EQ(screen->hideCalls, 0);
    EXPECT_EQ(hide.plays, 0);
    EXPECT_EQ(screen->m_State, ProbeScreen::State::Shown);
}

// The root stays inactive even after Show, because activating it is the work of the effect list,
// and none is set here.
TEST_F(ScreenSetup, WithoutEffectListsOnlyTheStateChanges) {
    auto* screen = MakeScreen<ProbeScreen>("Screen");
    host->RunFrames(1);
    screen->Show();
    EXPECT_EQ(screen->m_State, ProbeScreen::State::Shown);
    EXPECT_FALSE(RootOf(*screen)->ActiveSelf());
    screen->Hide();
    EXPECT_EQ(screen->m_State, ProbeScreen::State::Hidden);
}

}  // namespace
