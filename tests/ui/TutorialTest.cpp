/*
 * Checks that hints show and hide by id when the manager is asked, and that a first-time hint is
 * used up once per player record. Requests reach the tutorials through listeners on the event bus,
 * which come and go as a tutorial is enabled, disabled or destroyed. The last test drives the
 * hints by game events instead of calling the manager itself.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "data/shop/ShopSaveSync.h"
#include "ui/FirstTimeHints.h"
#include "ui/Tutorial.h"
#include "ui/TutorialManager.h"

namespace {

using Corvane::Managers::TutorialManager;
using Corvane::UI::TutorialObject;

class TutorialTest : public UiTest::UiWorld {
protected:
    // The base constructor has already put the event bus in the world when this body runs.
    TutorialTest() { manager = world->CreateObject("TutorialManager")->AddComponent<TutorialManager>(); }

    // Ids need not be unique: tutorials made with the same id all answer the same request.
    TutorialObject* MakeTutorial(const std::string& id) {
        Platform::GameObject* holder = world->CreateObject("Tutorial " + id);
        Platform::GameObject* hint = world->CreateObject("Hint", holder->GetTransform());
        auto* tutorial = holder->AddComponent<TutorialObject>();
        tutorial->m_Id = id;
        tutorial->m_TutorialObject = Platform::Ref<Platform::GameObject>(hint);
        // Set up again now that it has its fields: enabling hides the hint and listens.
        tutorial->SetEnabled(false);
        tutorial->SetEnabled(true);
        return tutorial;
    }

    TutorialManager* manager = nullptr;
};

TEST_F(TutorialTest, RequestsReachEveryTutorialOfTheirIdAndNoOther) {
    TutorialObject* a = MakeTutorial("drag to steer");
    TutorialObject* b = MakeTutorial("drag to steer");
    TutorialObject* other = MakeTutorial("new in the shop");
    EXPECT_FALSE(a->IsVisible());
    manager->ShowTutorial("drag to steer");
    manager->ShowTutorial("drag to steer");
    EXPECT_TRUE(a->IsVisible());
    EXPECT_TRUE(b->IsVisible());
    EXPECT_FALSE(other->IsVisible());
    // An id that no tutorial has must be harmless and leave the visible hints alone.
    manager->ShowTutorial("nobody");
    manager->HideTutorial("nobody");
    EXPECT_TRUE(a->IsVisible());
    manager->HideTutorial("drag to steer");
    manager->HideTutorial("drag to steer");
    EXPECT_FALSE(a->IsVisible());
    EXPECT_FALSE(b->IsVisible());
}

TEST_F(TutorialTest, DisabledOrDestroyedTutorialsAreNotCalledAndEnablingHidesAgain) {
    TutorialObject* kept = MakeTutorial("hint");
    TutorialObject* disabled = MakeTutorial("hint");
    TutorialObject* destroyed = MakeTutorial("hint");
    manager->ShowTutorial("hint");
    // Disabling stops the listening but leaves a visible hint on view, so the later hide request
    // reaches only the first tutorial.
    disabled->SetEnabled(false);
    Platform::Destroy(destroyed->GetGameObject());
    host->RunFrames(1);
    manager->HideTutorial("hint");
    EXPECT_FALSE(kept->IsVisible());
    EXPECT_TRUE(disabled->IsVisible());  // it heard nothing while disabled
    // Of three listeners only the kept tutorial's remains; the disabled and the destroyed one have
    // both dropped theirs.
    EXPECT_EQ(bus->ListenerCount("OnTutorialShow"), 1u);
    disabled->SetEnabled(true);
    // Enabling clears the hint left over from before, so a missed hide request does not linger.
    EXPECT_FALSE(disabled->IsVisible());
    manager->ShowTutorial("hint");
    EXPECT_TRUE(disabled->IsVisible());
}

TEST_F(TutorialTest, EachFirstTimeHintIsShownOncePerPlayer) {
    TutorialObject* drag = MakeTutorial(Corvane::UI::FirstTimeHints::kDragToSteer);
    auto* hints = world->CreateObject("Hints")->AddComponent<Corvane::UI::FirstTimeHints>();
    // Level 2's waiting screen shows nothing; level 1's the drag hint, once.
    Corvane::Managers::EventManager::TriggerEvent("WaitPlayerActStart", {{"levelindex", int32_t{1}}});
    // levelindex counts from zero, so 1 is level 2. This event must not use up the hint either, as
    // the next one still shows it.
    EXPECT_FALSE(drag->IsVisible());
    Corvane::Managers::EventManager::TriggerEvent("WaitPlayerActStart", {{"levelindex", int32_t{0}}});
    EXPECT_TRUE(drag->IsVisible());
    // The player's shop data records the hint as soon as it is shown, before PlayEnd hides it.
    EXPECT_TRUE(Corvane::Data::HintShown(player->m_Data.m_ShopData, "drag to steer"));
    Corvane::Managers::EventManager::TriggerEvent("PlayEnd", {{"levelindex", int32_t{0}}});
    EXPECT_FALSE(drag->IsVisible());
    // The same event as before now shows nothing, because the record already holds the hint;
    // ShowOnce reports that by returning false.
    Corvane::Managers::EventManager::TriggerEvent("WaitPlayerActStart", {{"levelindex", int32_t{0}}});
    EXPECT_FALSE(drag->IsVisible());
    EXPECT_FALSE(hints->ShowOnce("drag to steer"));
}

}  // namespace
