#pragma once
// What a colour effect can tint: a component with one colour (an interface image, a sprite...).
// Widgets implement it next to their Component base; text labels are tinted directly.

#include "platform/Color.h"

namespace Platform {

class Tintable {
public:
    virtual ~Tintable() = default;
    virtual Color TintColor() const = 0;
    virtual void SetTintColor(const Color& color) = 0;
};

}  // namespace Platform
