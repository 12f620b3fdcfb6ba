#pragma once
// What a colour effect can tint besides images and text labels (which it knows): a component with
// one colour implements this next to its Component base.

#include "platform/Color.h"

namespace Platform {

class Tintable {
public:
    virtual ~Tintable() = default;
    virtual Color TintColor() const = 0;
    virtual void SetTintColor(const Color& color) = 0;
};

}  // namespace Platform
