#pragma once
// Says over the gang what just happened to it: a gate's "+300", "x2" or "-1" rises from above the
// formation and fades, so that the player sees which gate of a pair was applied and by how much. Sits
// on the gang's root; each pop-up is a copy of PopupTemplate (a text label, turned to face the camera)
// that belongs to the gang and goes after Lifetime seconds.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/ObjectBehaviour.h"
#include "platform/TemplateLibrary.h"

class GangValuePopup : public Platform::ObjectBehaviour {
public:
    Platform::TemplateRef<Platform::GameObject> PopupTemplate;
    float Height = 3.6f;     // above the gang's root, over the power label
    float RiseSpeed = 1.6f;  // world units a second
    float Lifetime = 1.0f;   // seconds; the last third fades out
    Platform::Color GoodColor{0.45f, 1.0f, 0.45f, 1.0f};
    Platform::Color BadColor{1.0f, 0.4f, 0.35f, 1.0f};

    GangValuePopup() = default;
    // Pops the text up over the formation, in the colour of a gain or of a loss.
    void Show(const std::string& text, bool good);

    // The texts of the pop-ups on screen now, oldest first.
    std::vector<std::string> ShownTexts() const;

    template <class V>
    void Fields(V& v) {
        v("PopupTemplate", PopupTemplate);
        v("Height", Height);
        v("RiseSpeed", RiseSpeed);
        v("Lifetime", Lifetime);
        v("GoodColor", GoodColor);
        v("BadColor", BadColor);
    }

protected:
    void OnUpdate() override;

private:
    struct Popup {
        Platform::Ref<Platform::GameObject> object;
        Platform::Color color;
        float age = 0.0f;
    };
    std::vector<Popup> m_Popups;
    bool m_WarnedNoTemplate = false;
};
