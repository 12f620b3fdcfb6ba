// The reward content laid out on the 1080 x 1920 reference phone: every button is a touch target of
// at least 48 points (132 pixels at the reference 440 dpi) inside the screen, texts are large enough to
// read, and the buttons that show together do not overlap.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/TemplateLibrary.h"
#include "platform/TextLabel.h"
#include "ui/CanvasSpace.h"
#include "ui/CompletedScreen.h"
#include "ui/CoreButton.h"
#include "ui/RewardUiWorld.h"

using Corvane::Core::UI::CoreButton;
using Platform::UiRect;

namespace {

// Instantiates reward templates from the content directory and compares their canvas rectangles
// and font sizes with fixed limits. RectOf supplies the rectangles for both the touch target and
// the overlap checks, and it needs an object that hangs under a canvas. The completed screen
// brings its own canvas, while the upgrade button is first put under one made by its test.
constexpr float kMinTouch = 48.0f * 440.0f / 160.0f;
constexpr float kMinFont = 32.0f;

class RewardLayout : public RewardUiTest::RewardUiWorld {
protected:
    RewardLayout() { world->SetContentRoot(GR_CONTENT_DIR); }

    // Records a failure for an unknown template name and returns null, so callers must check the
    // result before using it.
    Platform::GameObject* Place(const std::string& templateName) {
        Platform::GameObject* source = world->Templates().Get(templateName);
        EXPECT_NE(source, nullptr) << templateName;
        return source ? world->Instantiate(*source) : nullptr;
    }

    // For an object without a canvas the failure is recorded and the rectangle is returned anyway,
    // so the checks that follow may fail as well.
    static UiRect RectOf(const Platform::GameObject& object) {
        UiRect rect;
        EXPECT_TRUE(Corvane::UI::CanvasSpace::RectOf(object, rect)) << object.Name() << " is on no canvas";
        return rect;
    }

    // The limits are inclusive: a button may be exactly the minimum size and may touch the edge of
    // the screen.
    static void ExpectTouchTarget(const CoreButton& button) {
        const UiRect rect = RectOf(*button.GetGameObject());
        SCOPED_TRACE(button.GetGameObject()->Name());
        EXPECT_GE(rect.Size().x, kMinTouch);
        EXPECT_GE(rect.Size().y, kMinTouch);
        EXPECT_GE(rect.min.x, 0.0f);
        EXPECT_GE(rect.min.y, 0.0f);
        EXPECT_LE(rect.max.x, 1080.0f);
        EXPECT_LE(rect.max.y, 1920.0f);
    }

    static void ExpectReadable(const Platform::GameObject& root) {
        for (const Platform::TextLabel* label : root.GetComponentsInChildren<Platform::TextLabel>(true))
            EXPECT_GE(label->fontSize, kMinFont) << label->GetGameObject()->Name();
    }

    // Compares strictly, so neighbours that only share an edge do not overlap: one ending at x 300
    // and one starting there give false.
    static bool Overlap(const UiRect& a, const UiRect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    }
};

TEST_F(RewardLayout, TheCompletedScreensButtonsAreLargeSeparateTouchTargets) {
    Platform::GameObject* screen = Place("CompletedScreen");
    ASSERT_NE(screen, nullptr);
    const auto buttons = screen->GetComponentsInChildren<CoreButton>(true);
    ASSERT_EQ(buttons.size(), 4u) << "claim and collect on the meter, collect and next on the panel";
    for (const CoreButton* button : buttons)
        ExpectTouchTarget(*button);
    ExpectReadable(*screen);

    auto rectAt = [&](const char* path) {
        return RectOf(*screen->GetTransform()->Find(path)->GetGameObject());
    };
    // Only parts of the same group are compared, the meter's with each other and the panel's with
    // each other.
    EXPECT_FALSE(Overlap(rectAt("Canvas/ChanceMeter/Container/ClaimButton"),
                         rectAt("Canvas/ChanceMeter/Container/CollectButton")));
    EXPECT_FALSE(Overlap(rectAt("Canvas/RewardBox/CollectButton"), rectAt("Canvas/RewardBox/NextButton")));
    EXPECT_FALSE(Overlap(rectAt("Canvas/ChanceMeter/Container/ClaimButton"),
                         rectAt("Canvas/ChanceMeter/Container/Meter")))
        << "the needle's bar is not under the claim button";
}

TEST_F(RewardLayout, TheUpgradeButtonIsALargeTouchTargetWithReadableTexts) {
    Platform::GameObject* canvas = world->CreateObject("Canvas");
    canvas->AddComponent<Platform::RectTransform>();
    canvas->AddComponent<Platform::Canvas>();
    Platform::GameObject* upgrade = Place("UpgradeButton");
    ASSERT_NE(upgrade, nullptr);
    // Has to come before the checks, because RectOf measures against a canvas and the button is
    // placed without one.
    upgrade->GetTransform()->SetParent(canvas->GetTransform(), false);
    ExpectTouchTarget(*upgrade->GetComponent<CoreButton>());
    ExpectReadable(*upgrade);
}

}  // namespace
