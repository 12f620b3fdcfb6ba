#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {
// Never destroyed: canvases may unlist themselves while the program's statics are torn down.
std::vector<Canvas*>& List() {
    static auto* list = new std::vector<Canvas*>();
    return *list;
}
}  // namespace

const std::vector<Canvas*>& Canvas::Active() {
    return List();
}

void Canvas::OnEnable() {
    auto& list = List();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Canvas::OnDisable() {
    auto& list = List();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

float CanvasScaler::ScaleFactor(float width, float height) const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || width <= 0.0f || height <= 0.0f)
        return 1.0f;
    // Blend in log space so that a match of 0.5 treats "twice as wide" and "half as high" alike.
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(width / referenceResolution.x);
    const float logHeight = std::log2(height / referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace Platform
