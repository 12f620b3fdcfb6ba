#pragma once
// First-time hints, shown and hidden on request by id over the event bus.
//
//   Tutorial        owns one hint object and hides it whenever it is enabled
//   TutorialObject  a Tutorial that follows the bus's "OnTutorialShow" / "OnTutorialHide" requests
//                   carrying its id; several may share an id, and all of them answer
//
// A TutorialObject listens only while it is enabled: a disabled or destroyed one is not called.
// Content: {"type": "TutorialObject", "m_Id": "drag to steer", "m_TutorialObject": "Hints/DragHint"}

#include <string>

#include "flow/EventParams.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ObjectBehaviour.h"

namespace Corvane::Core::UI {

class Tutorial : public Platform::ObjectBehaviour {
public:
    std::string m_Id;
    Platform::Ref<Platform::GameObject> m_TutorialObject;

    Tutorial() = default;
    virtual void Setup();
    virtual void Show();
    virtual void Hide();

    bool IsVisible() const;

    template <class V>
    void Fields(V& v) {
        v("m_Id", m_Id);
        v("m_TutorialObject", m_TutorialObject);
    }

protected:
    void OnEnable() override { Setup(); }
};

}  // namespace Corvane::Core::UI

namespace Corvane::UI {

class TutorialObject final : public Core::UI::Tutorial {
public:
    static constexpr const char* kShowEvent = "OnTutorialShow";
    static constexpr const char* kHideEvent = "OnTutorialHide";

    TutorialObject() = default;
    void Setup() override;
    void Show(const Managers::EventParams& params);
    void Hide(const Managers::EventParams& params);
    using Tutorial::Hide;
    using Tutorial::Show;

protected:
    void OnDisable() override;
};

}  // namespace Corvane::UI
