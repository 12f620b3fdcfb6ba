// The core button: every graphic of the button takes its state's colour, and the click effects answer
// every release of a touch that pressed it, while the content's click bindings need an interactable
// button released over itself.

#include <gtest/gtest.h>

#include "platform/TextLabel.h"
#include "platform/ui/Image.h"
#include "ui/CoreButton.h"
#include "ui/UiTestWorld.h"

namespace {

using Corvane::Core::UI::CoreButton;
using Platform::Color;

// Builds one button whose graphics sit at different depths: the background on the button itself, a
// label below it, an icon below the label, and an inactive child. Tests drive the button with
// PointerDown and PointerUp, whose flag says whether the release was inside. Two counters keep the
// outcomes apart: click->plays counts the click effect, clicks counts runs of the content's
// bindings, so a release can raise one without the other.
class CoreButtonTest : public UiTest::UiWorld {
protected:
    CoreButtonTest() {
        Platform::GameObject* object = world->CreateObject("Button");
        background = object->AddComponent<Platform::Image>();
        Platform::GameObject* label = world->CreateObject("Label", object->GetTransform());
        text = label->AddComponent<Platform::TextLabel>();
        icon = world->CreateObject("Icon", label->GetTransform())->AddComponent<Platform::Image>();
        Platform::GameObject* hiddenObject = world->CreateObject("Hidden", object->GetTransform());
        hidden = hiddenObject->AddComponent<Platform::Image>();
        // Switched off before the button is added, so no state change in these tests finds it
        // active.
        hiddenObject->SetActive(false);
        button = object->AddComponent<CoreButton>();
        button->colors.normalColor = kNormal;
        button->colors.pressedColor = kPressed;
        button->colors.selectedColor = kSelected;
        button->colors.disabledColor = kDisabled;
        // Given no object to switch, this player is here only for its play count.
        click = &MakePlayer(*object, "Click", nullptr, false);
        button->m_ClickFeedback = Platform::Ref<Platform::FeedbackPlayer>(click->player);
        button->m_OnClick.AddListener([this] { ++clicks; });
    }

    // Called straight after a state change with no frame run between, so it also demands that the
    // colour is applied at once, without a fade.
    void ExpectTint(const Color& color) {
        EXPECT_EQ(background->tint, color);
        EXPECT_EQ(text->tint, color);
        EXPECT_EQ(icon->tint, color);
        EXPECT_EQ(hidden->tint, Color(1, 1, 1, 1)) << "inactive graphics keep their tint";
    }

    // Equal to the white that the hidden graphic keeps, so only the other three colours can show
    // that an inactive graphic was wrongly tinted.
    static constexpr Color kNormal{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color kPressed{0.5f, 0.6f, 0.7f, 0.9f};
    static constexpr Color kSelected{0.9f, 0.8f, 0.7f, 1.0f};
    static constexpr Color kDisabled{0.3f, 0.3f, 0.3f, 0.5f};
    static constexpr glm::vec2 kPoint{10.0f, 10.0f};

    Platform::Image* background = nullptr;
    Platform::TextLabel* text = nullptr;
    Platform::Image* icon = nullptr;
    Platform::Image* hidden = nullptr;
    CoreButton* button = nullptr;
    UiTest::CountingPlayer* click = nullptr;
    int clicks = 0;
};

// Walks one button through its states in order. A release inside leaves it selected, not normal,
// and making it interactable again goes to normal, not back to selected.
TEST_F(CoreButtonTest, EveryActiveGraphicTakesTheColourOfTheState) {
    button->PointerDown(kPoint);
    ExpectTint(kPressed);
    button->PointerUp(kPoint, true);
    ExpectTint(kSelected);
    button->SetInteractable(false);
    ExpectTint(kDisabled);
    button->SetInteractable(true);
    ExpectTint(kNormal);
    // The bindable state operations apply the block's colours directly.
    button->PressState();
    ExpectTint(kPressed);
    button->DisableState();
    ExpectTint(kDisabled);
}

TEST_F(CoreButtonTest, AReleaseInsidePlaysTheClickEffectAndRunsTheBindings) {
    button->PointerDown(kPoint);
    EXPECT_EQ(click->plays, 0) << "the effect answers the release, not the press";
    button->PointerUp(kPoint, true);
    EXPECT_EQ(click->plays, 1);
    EXPECT_EQ(clicks, 1);
    // The engine button's own click signal drives the bindings too.
    button->onClick.Invoke();
    EXPECT_EQ(clicks, 2);
}

// The false passed to PointerUp marks a release away from the button.
TEST_F(CoreButtonTest, AReleaseOutsidePlaysTheEffectButDoesNotClick) {
    button->PointerDown(kPoint);
    button->PointerUp(kPoint, false);
    EXPECT_EQ(click->plays, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(CoreButtonTest, ANonInteractableButtonStillAnswersTheReleaseButDoesNotClick) {
    button->SetInteractable(false);
    button->PointerDown(kPoint);
    button->PointerUp(kPoint, true);
    EXPECT_EQ(click->plays, 1);
    EXPECT_EQ(clicks, 0);
    ExpectTint(kDisabled);

    // Made non-interactable between press and release.
    button->SetInteractable(true);
    button->PointerDown(kPoint);
    // The press happened while the button was interactable, yet the release must not click, so the
    // state at the release counts. The play counter runs on from the first half, hence 2 below.
    button->SetInteractable(false);
    button->PointerUp(kPoint, true);
    EXPECT_EQ(click->plays, 2);
    EXPECT_EQ(clicks, 0);
}

// The listener added in the constructor must be neither carried over to the copy nor shared with
// it: firing the copy's signal raises copyClicks to 1 and leaves clicks at 0.
TEST_F(CoreButtonTest, ACopyRunsItsOwnBindingsOnly) {
    Platform::GameObject* copy = world->Instantiate(*button->GetGameObject());
    auto* other = copy->GetComponent<CoreButton>();
    ASSERT_NE(other, nullptr);
    int copyClicks = 0;
    other->m_OnClick.AddListener([&] { ++copyClicks; });
    other->onClick.Invoke();
    EXPECT_EQ(copyClicks, 1);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
