// The shipped interface scene in the real level loop: the screens appear with their states, their
// buttons (pressed through the content's own click bindings) move the loop on, and the HUD shows the
// level's coins, the level number and the debug buttons only behind the remote debug switch.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "flow/GameFlowFixture.h"
#include "gang/GangMovementController.h"
#include "platform/GameObject.h"
#include "platform/TextLabel.h"
#include "platform/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "ui/CoreButton.h"
#include "ui/FailedScreen.h"
#include "ui/GameScreen.h"
#include "ui/JoystickScreen.h"
#include "ui/SplashScreen.h"
#include "ui/TapToPlayScreen.h"
#include "ui/WaitPlayerActScreen.h"

namespace {

using FlowTest::GameFlow;
using FlowTest::GameFlowSetup;
using FlowTest::GameState;

// The remote debug switch on, which shows the game screen's debug buttons.
GameFlowSetup DebugSwitchOn() {
    GameFlowSetup setup;
    // The remote value is JSON text stored under its key. The set-up has to be handed to the
    // GameFlow constructor, so the switch is in place before the loop starts.
    setup.remote["Parameters"] = R"({"m_IsDebug":true})";
    return setup;
}

// Taps to play and lets the player act, until the first level is being played.
void PlayFirstLevel(GameFlow& flow) {
    ASSERT_TRUE(flow.RunUntilState(GameState::WaitingTapToPlay));
    flow.Tap();
    // Sets the player's act directly, in place of a touch on the waiting screen.
    flow.Game().m_IsPlayerAct = true;
    ASSERT_TRUE(flow.RunUntilState(GameState::Playing));
}

// Presses a content button: the engine button's click, which runs the content's bindings.
void Press(GameFlow& flow, const std::string& path) {
    Platform::GameObject* object = nullptr;
    // Splits at the first slash: "FailedScreen/Canvas/Content/RetryButton" finds the object
    // FailedScreen by name in the world, then looks for "Canvas/Content/RetryButton" below it. A
    // path needs at least one slash: without one, the whole name would be looked up again below
    // the object itself.
    const size_t slash = path.find('/');
    Platform::GameObject* root = flow.world->FindObjectByName(path.substr(0, slash));
    ASSERT_NE(root, nullptr) << path;
    Platform::Transform* found = root->GetTransform()->Find(path.substr(slash + 1));
    object = found ? found->GetGameObject() : nullptr;
    ASSERT_NE(object, nullptr) << path;
    // The signal below is fired without a touch, so nothing else would stop a test from pressing a
    // button the player cannot see.
    ASSERT_TRUE(object->ActiveInHierarchy()) << path << " is not on screen";
    auto* button = object->GetComponent<Corvane::Core::UI::CoreButton>();
    ASSERT_NE(button, nullptr) << path;
    // No pointer goes down or up, so this checks what the bindings do and not whether a touch
    // would reach the button. A failed assertion above returns from this helper alone; the calling
    // test goes on.
    button->onClick.Invoke();
}

// Needs both the screen's own shown state and an active first child, which holds what is drawn, so
// the two cannot drift apart unnoticed. A screen that does not exist counts as not visible, so a
// false answer does not prove that it was created and hidden.
template <class T>
bool Visible() {
    T* screen = T::Instance();
    return screen && screen->IsShown() && screen->GetTransform()->GetChild(0)->GetGameObject()->ActiveSelf();
}

// Counts exact name matches over all custom events the flow has recorded so far, so expecting 1
// also catches a binding that fires twice.
size_t CustomEvents(GameFlow& flow, const std::string& name) {
    size_t count = 0;
    for (const auto& e : flow.Analytics().OfKind(Platform::AnalyticsEventKind::Custom))
        count += e.name == name;
    return count;
}

// Follows one level from the first load through play and failure to the restart. Buttons move the
// loop on where the player would press them; only the failure is called directly on the game.
TEST(LevelScreensFlow, TheScreensFollowTheLoopAndTheirButtonsMoveItOn) {
    GameFlow flow;
    ASSERT_TRUE(flow.RunUntilState(GameState::ClearingLevel));
    flow.host->RunFrames(1);
    EXPECT_TRUE(Visible<Corvane::UI::SplashScreen>()) << "the splash covers the first load";

    ASSERT_TRUE(flow.RunUntilState(GameState::WaitingTapToPlay));
    EXPECT_TRUE(Visible<Corvane::UI::TapToPlayScreen>());
    EXPECT_FALSE(Visible<Corvane::UI::GameScreen>());
    flow.host->RunFrames(70);  // a second and more after the set-up
    EXPECT_FALSE(Visible<Corvane::UI::SplashScreen>());

    Press(flow, "TapToPlayScreen/Canvas/Content/PlayButton");
    EXPECT_EQ(CustomEvents(flow, "btn_taptoplay_tapped"), 1u);
    ASSERT_TRUE(flow.RunUntilState(GameState::WaitingPlayerAct));
    EXPECT_FALSE(Visible<Corvane::UI::TapToPlayScreen>());
    EXPECT_TRUE(Visible<Corvane::UI::WaitPlayerActScreen>());

    Press(flow, "WaitPlayerActScreen/Canvas/Content/TouchArea");
    ASSERT_TRUE(flow.RunUntilState(GameState::Playing));
    flow.host->RunFrames(1);
    EXPECT_FALSE(Visible<Corvane::UI::WaitPlayerActScreen>());
    EXPECT_TRUE(Visible<Corvane::UI::GameScreen>());
    EXPECT_TRUE(Visible<Corvane::UI::JoystickScreen>());

    flow.Game().FailLevel();
    ASSERT_TRUE(flow.RunUntilState(GameState::Failed));
    flow.host->RunFrames(1);
    EXPECT_FALSE(Visible<Corvane::UI::GameScreen>());
    EXPECT_TRUE(Visible<Corvane::UI::FailedScreen>());
    Press(flow, "FailedScreen/Canvas/Content/RetryButton");
    // The press changes the state at once, before another frame runs; the loop then works its way
    // round to clearing the level again.
    EXPECT_EQ(flow.Game().m_State, GameState::RestartLevel);
    ASSERT_TRUE(flow.RunUntilState(GameState::ClearingLevel));
    EXPECT_FALSE(Visible<Corvane::UI::FailedScreen>());
}

// The waiting screen says "hold and drag": touching down starts the run before the finger lifts, and
// the same held finger, dragged, steers the gang.
TEST(LevelScreensFlow, HoldingAndDraggingOnTheWaitingScreenStartsTheRunAndSteers) {
    GameFlow flow;
    // The input system takes ownership of the source and hands back a reference to it. The cast is
    // valid because the object behind that reference is the ScriptedInput created in this call.
    auto& script =
        static_cast<Platform::ScriptedInput&>(flow.world->GetSystem<Platform::InputSystem>()->AddSource(
            std::make_unique<Platform::ScriptedInput>()));
    ASSERT_TRUE(flow.RunUntilState(GameState::WaitingTapToPlay));
    flow.Tap();
    ASSERT_TRUE(flow.RunUntilState(GameState::WaitingPlayerAct));
    flow.host->RunFrames(2);
    ASSERT_TRUE(Visible<Corvane::UI::WaitPlayerActScreen>());
    // The script is keyed by absolute frame numbers, so the touch is placed on the next frame, one
    // that has not run yet.
    const int64_t down = flow.world->FrameNumber() + 1;
    script.Down(down, 0, {540, 500});
    // Moves the finger 10 units right per frame for 30 frames, from x 540 to 840 at the same
    // height. No release is scripted, so the finger stays down for the rest of the test.
    for (int i = 1; i <= 30; ++i)
        script.Move(down + i, 0, {540.0f + 10.0f * static_cast<float>(i), 500});
    ASSERT_TRUE(flow.RunUntilState(GameState::Playing, 20)) << "the finger is still down";
    // Forty frames outlast the 30 scripted moves, so the whole drag has been played when the gang
    // is read.
    flow.host->RunFrames(40);
    const auto movers = flow.world->FindObjectsOfType<GangMovementController>();
    // Has to hold before the first mover is taken, as calling front() on an empty vector is
    // undefined.
    ASSERT_EQ(movers.size(), 1u);
    GangMovementController* gang = movers.front();
    EXPECT_TRUE(gang->Holding());
    EXPECT_GT(gang->TargetOffset(), 0.5f) << "the drag to the right steered the gang";
    EXPECT_TRUE(Visible<Corvane::UI::GameScreen>());
}

TEST(LevelScreensFlow, TheHudShowsTheLevelsCoinsAndNumber) {
    GameFlow flow;
    ASSERT_TRUE(flow.RunUntilState(GameState::WaitingTapToPlay));
    // A saved total far from the level's coins, so a bar reading the wrong balance cannot pass for
    // the expected 25.
    flow.Player().m_Data.m_Currencies.m_Coin.m_Value = 900;
    flow.Tap();
    flow.Game().m_IsPlayerAct = true;
    ASSERT_TRUE(flow.RunUntilState(GameState::Playing));
    flow.Player().IncreaseInGameCoin(25, "test_pickup");
    // The bar moves towards its balance frame by frame, so it is given time to climb to 25.
    flow.host->RunFrames(10);
    auto* hud = Corvane::UI::GameScreen::Instance();
    ASSERT_NE(hud, nullptr);
    auto* coins = hud->GetTransform()->Find("Canvas/Content/CoinBar/Amount");
    auto* level = hud->GetTransform()->Find("Canvas/Content/LevelBar/Text");
    ASSERT_TRUE(coins && level);
    EXPECT_EQ(coins->GetGameObject()->GetComponent<Platform::TextLabel>()->text, "25");
    EXPECT_EQ(level->GetGameObject()->GetComponent<Platform::TextLabel>()->text, "Level 1");
    // The in-play bar counts this level's coins, not the 900 saved, and says so; the bar before play
    // shows the saved total and says that.
    auto* caption = hud->GetTransform()->Find("Canvas/Content/CoinBarCaption");
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(caption->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(caption->GetGameObject()->GetComponent<Platform::TextLabel>()->text, "THIS LEVEL");
    // This screen is hidden by now but still exists, so its caption can be read. Just the text is
    // checked, not whether it is on screen.
    auto* before = Corvane::UI::TapToPlayScreen::Instance()->GetTransform();
    EXPECT_EQ(before->Find("Canvas/Content/CoinBarCaption")
                  ->GetGameObject()
                  ->GetComponent<Platform::TextLabel>()
                  ->text,
              "TOTAL");
    EXPECT_TRUE(
        hud->GetTransform()->Find("Canvas/Content/SettingsBar/Button")->GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(
        hud->GetTransform()->Find("Canvas/Content/DebugButtons")->GetGameObject()->ActiveInHierarchy())
        << "debug buttons need the remote debug switch";
}

// Two increases and one decrease leave 10 coins, and the decrease is reported as a transaction
// just like the increases, which makes three. The same level is then ended through the finish and
// win buttons.
TEST(LevelScreensFlow, BehindTheDebugSwitchTheHudButtonsChangeCoinsAndEndTheLevel) {
    GameFlow flow(DebugSwitchOn());
    // A failed assertion inside the helper returns only from the helper, so this wrapper is what
    // stops the test when the level was never reached.
    ASSERT_NO_FATAL_FAILURE(PlayFirstLevel(flow));
    const std::string debug = "GameScreen/Canvas/Content/DebugButtons/";
    Press(flow, debug + "IncreaseCoinButton");
    Press(flow, debug + "IncreaseCoinButton");
    Press(flow, debug + "DecreaseCoinButton");
    EXPECT_EQ(flow.Player().m_Data.m_InGameCurrencies.m_Coin.m_Value, 10);
    size_t debugTransactions = 0;
    for (const auto& e : flow.Analytics().OfKind(Platform::AnalyticsEventKind::Transaction))
        debugTransactions += e.source == "debug_console";
    EXPECT_EQ(debugTransactions, 3u);

    Press(flow, debug + "FinishLevelButton");
    EXPECT_EQ(flow.Game().m_State, GameState::Finishing);
    // The win button passes through finishing to completed in the one press.
    Press(flow, debug + "CompleteLevelButton");
    EXPECT_EQ(flow.Game().m_State, GameState::Completed);
    // The state has already changed with the press, while the start event is waited for over the
    // following frames. Exactly one is expected, and no fail event with it.
    ASSERT_TRUE(flow.RunUntil([&] { return flow.Count("LevelCompleteStart") == 1; }));
    EXPECT_EQ(flow.Count("LevelFailStart"), 0u);
}

TEST(LevelScreensFlow, TheDebugFailButtonFailsTheLevel) {
    GameFlow flow(DebugSwitchOn());
    ASSERT_NO_FATAL_FAILURE(PlayFirstLevel(flow));
    Press(flow, "GameScreen/Canvas/Content/DebugButtons/FailLevelButton");
    // Waits for the event and not for the state, because it is the event that shows the failed
    // screen.
    ASSERT_TRUE(flow.RunUntil([&] { return flow.Count("LevelFailStart") == 1; }));
    EXPECT_TRUE(Visible<Corvane::UI::FailedScreen>());
}

// Gives the waiting state the Play state's action, so the tap finds something other than the
// action it should answer. The tap must still be counted, but the real waiting action stays
// unpassed and the loop stays where it is.
TEST(LevelScreensFlow, ATapWhileTheTapStateRunsAnotherActionIsOnlyReported) {
    GameFlow flow;
    ASSERT_TRUE(flow.RunUntilState(GameState::WaitingTapToPlay));
    auto* states = Corvane::LevelLoop::LevelLoopStateDB::Instance();
    auto* tapState = states->GetItem("WaitTapToPlay");
    // Fetched before the swap, since its flag is the one that has to stay unset.
    auto* wait = flow.ActionOf<Corvane::LevelLoop::ActionWaitTapToPlay>("WaitTapToPlay");
    ASSERT_NE(wait, nullptr);
    const auto original = tapState->m_Action;
    tapState->m_Action = states->GetItem("Play")->m_Action;
    Corvane::UI::TapToPlayScreen::Instance()->OnClickPlayBtn();
    tapState->m_Action = original;  // assets live on in the process: leave them as loaded
    EXPECT_EQ(CustomEvents(flow, "btn_taptoplay_tapped"), 1u);
    EXPECT_FALSE(wait->m_IsTapToPlayPassed);
    // A few frames with the original action back in place show that the stray tap was not kept and
    // acted on later.
    flow.host->RunFrames(5);
    EXPECT_EQ(flow.Game().m_State, GameState::WaitingTapToPlay);
}

TEST(LevelScreensFlow, TheSettingsPanelOpensAndItsSwitchesChangeTheSavedSettings) {
    GameFlow flow;
    ASSERT_TRUE(flow.RunUntilState(GameState::WaitingTapToPlay));
    const std::string bar = "TapToPlayScreen/Canvas/Content/SettingsBar/";
    auto* screen = Corvane::UI::TapToPlayScreen::Instance();
    auto* panel = screen->GetTransform()->Find("Canvas/Content/SettingsBar/Panel")->GetGameObject();
    auto* soundOff =
        screen->GetTransform()->Find("Canvas/Content/SettingsBar/Panel/SoundButton/Off")->GetGameObject();
    EXPECT_FALSE(panel->ActiveSelf());
    // The panel has to be opened first: its switches lie inside it, and Press refuses a button
    // that is not active on screen.
    Press(flow, bar + "Button");
    EXPECT_TRUE(panel->ActiveSelf());
    Press(flow, bar + "Panel/SoundButton");
    Press(flow, bar + "Panel/HapticButton");
    EXPECT_FALSE(flow.Player().m_Data.m_Settings.m_IsSoundOn);
    EXPECT_FALSE(flow.Player().m_Data.m_Settings.m_IsHapticOn);
    EXPECT_EQ(CustomEvents(flow, "btn_soundoff_tapped"), 1u);
    EXPECT_EQ(CustomEvents(flow, "btn_hapticoff_tapped"), 1u);
    // The crossed-out icon is not switched by the press itself; it follows the saved flag while
    // frames run.
    flow.host->RunFrames(2);
    EXPECT_TRUE(soundOff->ActiveSelf());
    Press(flow, bar + "Button");
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(CustomEvents(flow, "btn_settingson_tapped"), 1u);
    EXPECT_EQ(CustomEvents(flow, "btn_settingsoff_tapped"), 1u);
}

}  // namespace
