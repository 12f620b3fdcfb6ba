#pragma once
// Screen<T>: a full-screen panel that is also the one instance of its concrete type T (T::Instance()).
// It starts hidden, fits its canvas to the device when created, and shows or hides itself by playing
// an effect list made in content; concrete screens only decide when to call Show and Hide.
//
// Layout every screen object needs: its first child is the visual root and carries the canvas
// scaler (and the canvas); the show and hide effect lists switch that root on and off, with whatever
// animation content gives them. The effect players should sit outside the visual root, since a
// player's timed effects stop when its object goes inactive.
//
//   class TapToPlayScreen final : public Corvane::Core::UI::Screen<TapToPlayScreen> { ... };

#include <cstdint>

#include "core/SingletonComponent.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/services/Services.h"
#include "platform/ui/Canvas.h"
#include "ui/ScreenFit.h"

namespace Corvane::Core::UI {

// The tag of the camera that draws camera-mode canvases.
inline constexpr const char* kUICameraTag = "UICamera";

// The scene object tagged "UICamera" that is active, or null.
Platform::GameObject* FindUICameraObject(const Platform::World& world);

template <class T>
class Screen : public Utilities::SingletonComponent<T> {
public:
    enum class State : int32_t { Shown = 0, Hidden = 1 };

    State m_State = State::Hidden;
    Platform::Ref<Platform::FeedbackPlayer> m_ShowFeedback;  // optional
    Platform::Ref<Platform::FeedbackPlayer> m_HideFeedback;  // optional

    // Shows a hidden screen (playing the show effects); a shown one stays as it is.
    virtual void Show() {
        if (m_State == State::Shown) return;
        m_State = State::Shown;
        if (Platform::FeedbackPlayer* player = m_ShowFeedback.Get()) player->PlayFeedbacks();
    }
    // Hides the screen and plays the hide effects, also when it is hidden already: the effects put
    // the visual root back into its hidden look whatever happened to it in between.
    virtual void Hide() {
        m_State = State::Hidden;
        if (Platform::FeedbackPlayer* player = m_HideFeedback.Get()) player->PlayFeedbacks();
    }

    bool IsShown() const { return m_State == State::Shown; }

    template <class V>
    void Fields(V& v) {
        Utilities::SingletonComponent<T>::Fields(v);
        v("m_ShowFeedback", m_ShowFeedback);
        v("m_HideFeedback", m_HideFeedback);
    }

protected:
    Screen() = default;
    // Set-up. A concrete screen that overrides this calls Screen<T>::OnCreate() first.
    void OnCreate() override {
        if (Platform::FeedbackPlayer* player = m_ShowFeedback.Get()) player->Initialize();
        if (Platform::FeedbackPlayer* player = m_HideFeedback.Get()) player->Initialize();
        Utilities::SingletonComponent<T>::OnCreate();

        Platform::GameObject* root = VisualRoot();
        if (root) root->SetActive(true);
        m_CanvasScaler = Platform::Ref<Platform::CanvasScaler>(
            root ? root->GetComponent<Platform::CanvasScaler>() : nullptr);

        Platform::World* world = this->GetGameObject()->GetWorld();
        Platform::GameObject* cameraObject = world ? FindUICameraObject(*world) : nullptr;
        m_UICamera = Platform::Ref<Platform::Camera>(
            cameraObject ? cameraObject->GetComponent<Platform::Camera>() : nullptr);
        if (Platform::Camera* camera = m_UICamera.Get()) {
            m_Canvas =
                Platform::Ref<Platform::Canvas>(this->template GetComponentInChildren<Platform::Canvas>());
            if (Platform::Canvas* canvas = m_Canvas.Get())
                canvas->worldCamera = Platform::Ref<Platform::Camera>(camera);
        }

        if (Platform::CanvasScaler* scaler = m_CanvasScaler.Get())
            scaler->matchWidthOrHeight = CanvasMatchFor(Platform::Services::GetApplication().Screen());

        if (root) root->SetActive(false);
    }

    // A screen nothing has shown yet plays its hide effects once, so content can author the visual
    // root in its shown look. Concrete overrides call Screen<T>::OnStart() first.
    void OnStart() override {
        if (m_State == State::Hidden) Hide();
    }

    // The first child: what the show and hide effects switch on and off.
    Platform::GameObject* VisualRoot() const {
        Platform::Transform* transform = this->GetTransform();
        if (!transform || transform->ChildCount() == 0) return nullptr;
        return transform->GetChild(0)->GetGameObject();
    }

private:
    Platform::Ref<Platform::Camera> m_UICamera;
    Platform::Ref<Platform::Canvas> m_Canvas;
    Platform::Ref<Platform::CanvasScaler> m_CanvasScaler;
};

}  // namespace Corvane::Core::UI
