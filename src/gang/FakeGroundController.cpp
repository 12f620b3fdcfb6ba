/*
 * Colours a platform through a property block, either at rest or during a selection sweep.
 * ChangeColor only stores the resting colour, and SetColor or enabling the object applies it.
 * Select shows the gradient's start at once and leaves the rest to a task that runs on physics
 * steps.
 */
#include "gang/FakeGroundController.h"

#include <string>

#include "core/PrettyValue.h"
#include "platform/Time.h"

void FakeGroundController::Apply(Platform::MaterialPropertyBlock& block, const Platform::Color& color) {
    block.SetColor(kColorProperty, color);
    if (Platform::Renderer* renderer = GraphicsRenderer.Get()) renderer->SetPropertyBlock(block);
}

void FakeGroundController::SetColor() {
    Platform::MaterialPropertyBlock block;
    Apply(block, RuntimeColor);
}

void FakeGroundController::ChangeColor(const Platform::Color& color, int32_t multiplier) {
    RuntimeColor = color;
    if (Platform::TextLabel* label = MultiplyText.Get())
        label->text = "X" + Corvane::Core::Data::PrettyValue::ShortText(multiplier);
}

void FakeGroundController::Select() {
    Platform::MaterialPropertyBlock block;
    Apply(block, SelectionColorGradient.Evaluate(0.0f));
    // The task takes the block by value, since this local one is gone when Select returns.
    StartTask(SelectGroundCO(block));
}

Platform::TimedTask FakeGroundController::SelectGroundCO(Platform::MaterialPropertyBlock block) {
    float timer = 0.0f;
    // The colour is applied before the time is tested, so the end is always reached: with steps of
    // 0.25 the gradient is read at 0.25, 0.5, 0.75 and 1.
    do {
        timer += Platform::Time::DeltaTime();
        // Evaluation clamps above 1, so the last colour applied is the gradient's end colour.
        Apply(block, SelectionColorGradient.Evaluate(timer));
        co_await Platform::WaitForPhysicsStep{};
    } while (timer < 1.0f);
}
