// The HUD bars: the coin balance's follow and count-up, the level number or title, the settings switches and
// their analytics, and the self-hiding pop-up.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flow/LevelManager.h"
#include "platform/TextLabel.h"
#include "ui/CurrencyBar.h"
#include "ui/LevelBar.h"
#include "ui/RewardedStatePopUp.h"
#include "ui/SettingsBar.h"
#include "ui/UiTestWorld.h"

namespace {

using Corvane::Data::Local::PlayerDataType;
using Corvane::UI::CurrencyBar;

// Builds a currency bar over the player's data; tests change a balance, step frames of a quarter
// of a second and read the label. The saved coins and the level's coins are separate balances, and
// m_DataType picks which one a bar reads. The settings tests build on the same fixture for its
// analytics helper.
class HudBars : public UiTest::UiWorld {
protected:
    // A bar that is created disabled, so that its fields are set before it first runs.
    CurrencyBar* MakeBar(PlayerDataType type, float speed, bool autoUpdate = true) {
        Platform::GameObject* object = world->CreateObject("CurrencyBar");
        label = world->CreateObject("Amount", object->GetTransform())->AddComponent<Platform::TextLabel>();
        auto* bar = object->AddComponent<CurrencyBar>();
        bar->SetEnabled(false);
        bar->m_CurrencyText = Platform::Ref<Platform::TextLabel>(label);
        bar->m_DataType = type;
        bar->m_IncreaseSpeed = speed;
        bar->m_AutoUpdate = autoUpdate;
        // Enabling comes last because a bar that does not follow writes its balance at this
        // moment, with no frame needed.
        bar->SetEnabled(true);
        return bar;
    }
    // Steps one frame at a time and notes the text after each, so a test can check the whole path
    // of a moving number and not just where it ends.
    std::vector<std::string> TextsOverFrames(int frames) {
        std::vector<std::string> texts;
        for (int i = 0; i < frames; ++i) {
            host->RunFrames(1);
            texts.push_back(label->text);
        }
        return texts;
    }
    // Returned by reference, so a test can change the balance in place while a bar is following
    // it.
    int64_t& SavedCoins() { return player->m_Data.m_Currencies.m_Coin.m_Value; }
    int64_t& LevelCoins() { return player->m_Data.m_InGameCurrencies.m_Coin.m_Value; }
    std::vector<std::string> CustomEvents() const {
        std::vector<std::string> names;
        // Joins name and level, so one comparison checks order, count and level: with level index
        // 2 a tap reads "btn_hapticoff_tapped@3".
        for (const auto& e : analytics->OfKind(Platform::AnalyticsEventKind::Custom))
            names.push_back(e.name + "@" + std::to_string(e.level));
        return names;
    }

    Platform::TextLabel* label = nullptr;
};

// From 0 towards 10 at speed 0.5: 5, then 7.5 shown as 8, then 9, then 10. The fraction goes
// towards the target; dropped instead, the last half step from 9 would never arrive.
TEST_F(HudBars, ARisingBalanceIsFollowedByHalvingTheGap) {
    SavedCoins() = 10;
    MakeBar(PlayerDataType::PersistentData, 0.5f);
    EXPECT_EQ(TextsOverFrames(5), (std::vector<std::string>{"5", "8", "9", "10", "10"}));
}

TEST_F(HudBars, AFallingBalanceIsFollowedDownToTheExactValue) {
    SavedCoins() = 10;
    auto* bar = MakeBar(PlayerDataType::PersistentData, 0.5f);
    // The rise needs four frames to show 10; six make sure the fall starts from there.
    TextsOverFrames(6);
    SavedCoins() = 0;
    // On the way down the fraction also goes towards the target: 10 halves to 5, 2.5 shows as 2,
    // then 1, then 0, where it stays and never turns negative.
    EXPECT_EQ(TextsOverFrames(5), (std::vector<std::string>{"5", "2", "1", "0", "0"}));
    EXPECT_EQ(bar->Currency(), 0);
}

// The two balances are set far apart, 1000 saved and 4 in the level, so a bar reading the wrong
// one could not show a number near 4.
TEST_F(HudBars, TheLevelBarOfTheHudFollowsTheLevelsCoins) {
    SavedCoins() = 1000;
    LevelCoins() = 4;
    MakeBar(PlayerDataType::TempData, 1.0f);
    host->RunFrames(1);
    // With the whole gap taken each frame the shown value overshoots by one and comes back.
    EXPECT_EQ(TextsOverFrames(2), (std::vector<std::string>{"4", "5"}));
}

// With m_AutoUpdate off the balance is read once on enabling, so the later change to 90 never
// reaches the label.
TEST_F(HudBars, ABarThatDoesNotFollowShowsTheBalanceWhenEnabled) {
    SavedCoins() = 77;
    MakeBar(PlayerDataType::PersistentData, 0.5f, false);
    EXPECT_EQ(label->text, "77");
    SavedCoins() = 90;
    host->RunFrames(3);
    EXPECT_EQ(label->text, "77");
}

// A Specific bar leaves its label alone: it stays empty despite 50 saved coins, and the 12 written
// by SetCurrencyText is not overwritten by the frames that follow.
TEST_F(HudBars, ASpecificBarIsWrittenOnlyFromOutside) {
    SavedCoins() = 50;
    auto* bar = MakeBar(PlayerDataType::Specific, 0.5f);
    host->RunFrames(3);
    EXPECT_EQ(label->text, "");
    bar->SetCurrencyText(12);
    host->RunFrames(2);
    EXPECT_EQ(label->text, "12");
    EXPECT_EQ(bar->GetCurrency(), 50) << "asked, it reads the saved balance";
}

// The gap is 100 and the run lasts one second at speed 1, so each quarter-second frame adds 25.
// The two frames after 200 is reached show that the count-up does not run past its target.
TEST_F(HudBars, TheCountUpRunsOverOneSecondPerSpeedAndEndsOnTheTarget) {
    auto* bar = MakeBar(PlayerDataType::Specific, 1.0f);
    host->RunFrames(1);  // the count-up's first step reads the last frame's time step
    bar->UpdateCurrency(int64_t{100}, int64_t{200});
    // Quarter-second frames: a quarter of the way per frame, held at the target until 1.1.
    EXPECT_EQ(label->text, "100");
    EXPECT_EQ(TextsOverFrames(6), (std::vector<std::string>{"125", "150", "175", "200", "200", "200"}));
    EXPECT_EQ(bar->Currency(), 0) << "the count-up does not move the follow's value";
}

TEST_F(HudBars, TextsAreShortOrWholeNumbers) {
    auto* bar = MakeBar(PlayerDataType::Specific, 1.0f);
    // The largest signed 32-bit value is 2147483647, so narrowing this amount anywhere on the way
    // to the label would show a different number.
    bar->SetCurrencyText(3000000000);
    EXPECT_EQ(label->text, "3000000000") << "beyond 32 bits the plain form stays the whole number";
    // Read when a text is written, so switching it on takes effect with the next SetCurrencyText:
    // 1500 / 1000 gives "1.5K".
    bar->m_PrettyValue = true;
    bar->SetCurrencyText(1500);
    EXPECT_EQ(label->text, "1.5K");
}

TEST_F(HudBars, TheLevelBarShowsTheLevelNumberWhenEnabled) {
    Platform::GameObject* object = world->CreateObject("LevelBar");
    auto* text = object->AddComponent<Platform::TextLabel>();
    auto* bar = object->AddComponent<Corvane::UI::LevelBar>();
    bar->m_LevelText = Platform::Ref<Platform::TextLabel>(text);
    // The bar was added to an active object before its label was set, so it is switched off and on
    // to run its enable step again. The same toggle is needed after each change of level index, as
    // the text is written on enabling.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(text->text, "Level 1");
    player->m_Data.m_CurrentLevelIndex = 4;
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(text->text, "Level 5");
}

// The level's title wins over the number: index 5 would read "Level 6", yet "Bonus run" is shown.
// It is LevelTitle that counts, not the object's name.
TEST_F(HudBars, TheLevelBarShowsALevelsOwnTitleAndTheNumberAgainOnceThatLevelIsGone) {
    Platform::GameObject* level = world->CreateObject("Bonus Level");
    level->AddComponent<Corvane::Managers::LevelManager>()->LevelTitle = "Bonus run";
    Platform::GameObject* object = world->CreateObject("LevelBar");
    auto* text = object->AddComponent<Platform::TextLabel>();
    auto* bar = object->AddComponent<Corvane::UI::LevelBar>();
    bar->m_LevelText = Platform::Ref<Platform::TextLabel>(text);
    player->m_Data.m_CurrentLevelIndex = 5;
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(text->text, "Bonus run");

    // The next level, an ordinary one, keeps its number (the level index + 1).
    world->Destroy(level);
    // This frame lets the destroyed level go, so that the bar finds only the next level, which has
    // no title, and falls back to the number.
    host->RunFrames(1);
    world->CreateObject("Next Level")->AddComponent<Corvane::Managers::LevelManager>();
    player->m_Data.m_CurrentLevelIndex = 6;
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(text->text, "Level 7");
}

// Wires a settings bar to one player that switches the panel on and another that switches it off,
// so opening and closing can be seen in the panel and in the play counts.
class Settings : public HudBars {
protected:
    Settings() {
        Platform::GameObject* object = world->CreateObject("SettingsBar");
        Platform::GameObject* panel = world->CreateObject("Panel", object->GetTransform());
        panel->SetActive(false);
        // Unlike the panel, the two crossed-out icons are left on here, so finding them off later
        // proves that the bar itself hid them.
        hapticOff = world->CreateObject("HapticOff", object->GetTransform());
        soundOff = world->CreateObject("SoundOff", object->GetTransform());
        bar = object->AddComponent<Corvane::UI::SettingsBar>();
        show = &MakePlayer(*object, "Show", panel, true);
        hide = &MakePlayer(*object, "Hide", panel, false);
        bar->m_ShowFeedback = Platform::Ref<Platform::FeedbackPlayer>(show->player);
        bar->m_HideFeedback = Platform::Ref<Platform::FeedbackPlayer>(hide->player);
        bar->m_HapticDisableIcon = Platform::Ref<Platform::GameObject>(hapticOff);
        bar->m_SoundDisableIcon = Platform::Ref<Platform::GameObject>(soundOff);
        // Index 2 is reported as level 3, hence the "@3" in the expected events.
        player->m_Data.m_CurrentLevelIndex = 2;
    }
    Corvane::UI::SettingsBar* bar = nullptr;
    Platform::GameObject* hapticOff = nullptr;
    Platform::GameObject* soundOff = nullptr;
    UiTest::CountingPlayer* show = nullptr;
    UiTest::CountingPlayer* hide = nullptr;
};

TEST_F(Settings, TheMainButtonOpensAndClosesThePanel) {
    bar->OnClickBtn();
    EXPECT_TRUE(bar->IsPanelShown());
    bar->OnClickBtn();
    EXPECT_FALSE(bar->IsPanelShown());
    EXPECT_EQ(show->plays, 1);
    EXPECT_EQ(hide->plays, 1);
    EXPECT_EQ(CustomEvents(),
              (std::vector<std::string>{"btn_settingson_tapped@3", "btn_settingsoff_tapped@3"}));
}

// Each event is named after the state the tap leads to, not the one it leaves: the first haptic
// tap switches haptics off and reports "hapticoff".
TEST_F(Settings, TheSwitchesFlipTheSavedFlagsAndReportTheNewState) {
    auto& settings = player->m_Data.m_Settings;
    ASSERT_TRUE(settings.m_IsHapticOn);
    ASSERT_TRUE(settings.m_IsSoundOn);
    bar->OnClickBtnHaptic();
    EXPECT_FALSE(settings.m_IsHapticOn);
    bar->OnClickBtnHaptic();
    EXPECT_TRUE(settings.m_IsHapticOn);
    bar->OnClickBtnSound();
    EXPECT_FALSE(settings.m_IsSoundOn);
    EXPECT_EQ(CustomEvents(), (std::vector<std::string>{"btn_hapticoff_tapped@3", "btn_hapticon_tapped@3",
                                                        "btn_soundoff_tapped@3"}));
    EXPECT_TRUE(storage->files.empty()) << "the switches do not write the save file";
}

TEST_F(Settings, TheCrossedOutIconsFollowTheFlags) {
    host->RunFrames(2);  // physics steps run from the frame after the first start
    EXPECT_FALSE(hapticOff->ActiveSelf());
    EXPECT_FALSE(soundOff->ActiveSelf());
    bar->OnClickBtnSound();
    host->RunFrames(1);
    EXPECT_FALSE(hapticOff->ActiveSelf());
    EXPECT_TRUE(soundOff->ActiveSelf());
    // The flag is changed directly, without the button, so the icon can only follow if the bar
    // keeps reading the saved settings.
    player->m_Data.m_Settings.m_IsHapticOn = false;
    host->RunFrames(1);
    EXPECT_TRUE(hapticOff->ActiveSelf());
}

// With quarter-second frames a delay of 1.0 is reached on the fourth: three frames make 0.75 s and
// the container is still shown.
TEST_F(HudBars, ThePopUpHidesItselfAfterItsDelay) {
    Platform::GameObject* object = world->CreateObject("PopUp");
    Platform::GameObject* container = world->CreateObject("Container", object->GetTransform());
    auto* popUp = object->AddComponent<Corvane::UI::RewardedStatePopUp>();
    popUp->m_Container = Platform::Ref<Platform::GameObject>(container);
    popUp->m_HideDelay = 1.0f;
    popUp->Show();
    host->RunFrames(3);
    EXPECT_TRUE(container->ActiveSelf());
    host->RunFrames(1);
    EXPECT_FALSE(container->ActiveSelf());

    // A zero delay still shows the container at once and hides it on the next frame. Using the
    // same pop-up again also shows that it can be shown more than once.
    popUp->m_HideDelay = 0.0f;
    popUp->Show();
    EXPECT_TRUE(container->ActiveSelf());
    host->RunFrames(1);
    EXPECT_FALSE(container->ActiveSelf());
}

}  // namespace
