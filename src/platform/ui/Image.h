#pragma once
// A rectangle of colour on a canvas: solid, with rounded corners, or showing a sprite (a texture of
// TextureLibrary, tinted by the colour). raycastTarget: it catches touches for the widgets above it.

#include <string>

#include "platform/Color.h"
#include "platform/ObjectBehaviour.h"

namespace Platform {

class Image final : public ObjectBehaviour {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    std::string sprite;         // empty: a plain colour
    float cornerRadius = 0.0f;  // canvas units; above 0 the corners are rounded
    bool raycastTarget = true;
    float fillAmount = 1.0f;  // 0..1, horizontal fill from the left (bars)

    // A run-time multiplier that buttons cross-fade (their state colours); not part of content.
    Color tint{1.0f, 1.0f, 1.0f, 1.0f};

    template <class V>
    void Fields(V& v) {
        v("color", color);
        v("sprite", sprite);
        v("cornerRadius", cornerRadius);
        v("raycastTarget", raycastTarget);
        v("fillAmount", fillAmount);
    }
};

}  // namespace Platform
