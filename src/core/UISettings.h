/*
 * Keeps the template references for shared screen elements in one data asset, found through the
 * inherited Instance(), so callers must allow for null.
 */
#pragma once

#include "core/SingletonScriptableObject.h"
#include "platform/Json.h"

namespace Corvane::Core::Settings {

// Building blocks of the framework's screens, as templates.
class UISettings final : public Utilities::SingletonScriptableObject<UISettings> {
public:
    Platform::TemplateRef<> m_ButtonBox;
    Platform::TemplateRef<> m_ButtonCircle;
    Platform::TemplateRef<> m_CurrencyBar;
    Platform::TemplateRef<> m_StaticLevelBar;
    Platform::TemplateRef<> m_SettingsBar;
    Platform::TemplateRef<> m_Tutorial;

    // The string keys are what a visitor knows the members by; renaming a member leaves its key
    // unchanged unless both are edited.
    template <class V>
    void Fields(V& v) {
        v("m_ButtonBox", m_ButtonBox);
        v("m_ButtonCircle", m_ButtonCircle);
        v("m_CurrencyBar", m_CurrencyBar);
        v("m_StaticLevelBar", m_StaticLevelBar);
        v("m_SettingsBar", m_SettingsBar);
        v("m_Tutorial", m_Tutorial);
    }
};

}  // namespace Corvane::Core::Settings
