#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/ObjectBehaviour.h"

namespace Platform {

enum class TextAlignment : int32_t { Left = 0, Center = 1, Right = 2 };

// A piece of text, in the world (gate values, captions) or on a canvas. The renderer draws it.
class TextLabel final : public ObjectBehaviour {
public:
    std::string text;
    float fontSize = 36.0f;
    Color color{1, 1, 1, 1};
    TextAlignment alignment = TextAlignment::Center;
    bool bold = false;

    // A run-time multiplier of the colour on canvases that buttons cross-fade (their state colours);
    // not part of content.
    Color tint{1, 1, 1, 1};

    template <class V>
    void Fields(V& v) {
        v("text", text);
        v("fontSize", fontSize);
        v("color", color);
        v("alignment", alignment);
        v("bold", bold);
    }
};

}  // namespace Platform
