/*
 * Recolours a target's components over time. CustomPlay starts a timed task, each step calls
 * ApplyAt to work out a colour or alpha, and Visit applies it down the hierarchy. No original
 * colours are kept, so stopping leaves the last ones applied.
 */
#include "platform/feedback/TintEffect.h"

#include "platform/TextLabel.h"
#include "platform/feedback/Tintable.h"
#include "platform/ui/Image.h"

namespace Platform {

namespace {
void Visit(GameObject& object, bool children, const std::function<Color(const Color&)>& recolor) {
    for (const auto& component : object.Components()) {
        if (!component->IsAlive()) continue;
        // The else-if chain recolours a component once at most, and Tintable takes precedence over
        // the built-in kinds.
        if (auto* tintable = dynamic_cast<Tintable*>(component.get()))
            tintable->SetTintColor(recolor(tintable->TintColor()));
        else if (auto* label = dynamic_cast<TextLabel*>(component.get()))
            label->color = recolor(label->color);
        else if (auto* image = dynamic_cast<Image*>(component.get()))
            image->color = recolor(image->color);
    }
    if (!children) return;
    Transform* t = object.GetTransform();
    for (size_t i = 0; i < t->ChildCount(); ++i)
        Visit(*t->GetChild(i)->GetGameObject(), true, recolor);
}
}  // namespace

void TintEffect::ApplyAt(float percent) {
    GameObject* target = TargetGameObject.Get();
    if (!target) return;
    if (Mode == Modes::Tint) {
        const Color color = ColorOverTime.Evaluate(percent);
        Visit(*target, IncludeChildren, [&](const Color&) { return color; });
    } else {
        const float alpha = RemapCurveZero + AlphaCurve.Evaluate(percent) * (RemapCurveOne - RemapCurveZero);
        // Red, green and blue are read from the component at each step, so colour changes made
        // elsewhere survive a fade.
        Visit(*target, IncludeChildren, [&](const Color& c) { return Color(c.r, c.g, c.b, alpha); });
    }
}

void TintEffect::CustomPlay(const glm::vec3&, float) {
    if (!TargetGameObject) return;
    // A new play replaces the running one, so two tasks do not write competing colours.
    StopTask(m_Move);
    m_Move = StartTask(AnimateOverTime(Duration(), [this](float percent) { ApplyAt(percent); }));
}

}  // namespace Platform
