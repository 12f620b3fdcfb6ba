/*
 * Computes where interface elements are drawn and keeps their transforms there. A rectangle is
 * found by taking the screen size through the canvas scaler and laying out each ancestor in turn
 * from the root canvas down; a canvas point becomes a world point through the root canvas's
 * transform. AlignTransforms applies this to a whole subtree, while MoveTo goes the other way,
 * from a world position back to an anchored position. Nothing is cached, so results follow the
 * screen size at the time of the call.
 */
#include "ui/CanvasSpace.h"

#include <vector>

#include "platform/services/Services.h"
#include "platform/ui/Canvas.h"

namespace Corvane::UI::CanvasSpace {

namespace {

// The root canvas's own rectangle: the device screen in canvas units, as the interface pass sizes it.
Platform::UiRect RootRect(const Platform::GameObject& rootCanvas) {
    const Platform::ScreenInfo& screen = Platform::Services::GetApplication().Screen();
    const auto width = static_cast<float>(screen.width);
    const auto height = static_cast<float>(screen.height);
    float scale = 1.0f;
    // Asked while the screen may be hidden: the scaler counts as it will once the canvas is drawn.
    if (const auto* scaler = rootCanvas.GetComponent<Platform::CanvasScaler>(); scaler && scaler->Enabled())
        scale = scaler->ScaleFactor(width, height);
    // A scale of zero or less cannot be divided by, so one pixel then counts as one unit. At scale
    // 2, a 1080 x 1920 screen gives 540 x 960 units.
    if (scale <= 0.0f) scale = 1.0f;
    return {{0.0f, 0.0f}, {width / scale, height / scale}};
}

glm::vec2 PivotPoint(const Platform::GameObject& object, const Platform::UiRect& rect) {
    const auto* rt = object.GetComponent<Platform::RectTransform>();
    const glm::vec2 pivot = rt ? rt->pivot : glm::vec2(0.5f);
    return rect.min + rect.Size() * pivot;
}

// `object` laid out in `parentRect`: the root canvas keeps the screen rectangle, as does an object
// without a rect transform.
Platform::UiRect ChildRect(const Platform::GameObject& object, const Platform::UiRect& parentRect,
                           bool isRoot) {
    const auto* rt = object.GetComponent<Platform::RectTransform>();
    return rt && !isRoot ? rt->RectIn(parentRect) : parentRect;
}

void AlignSubtree(Platform::GameObject& object, const Platform::GameObject& rootCanvas,
                  const Platform::UiRect& rect) {
    // The root canvas's own transform is what places the canvas in the world: it stays.
    if (&object != &rootCanvas)
        object.GetTransform()->SetPosition(WorldPointOf(rootCanvas, PivotPoint(object, rect)));
    // Children come after the object's own placement, because moving a parent carries them along
    // and would shift any already placed.
    Platform::Transform& transform = *object.GetTransform();
    for (size_t i = 0; i < transform.ChildCount(); ++i) {
        Platform::GameObject& child = *transform.GetChild(i)->GetGameObject();
        AlignSubtree(child, rootCanvas, ChildRect(child, rect, false));
    }
}

}  // namespace

Platform::GameObject* RootCanvasOf(const Platform::GameObject& object) {
    Platform::GameObject* root = nullptr;
    // Walks on to the top and keeps overwriting the result, so the outermost of nested canvases
    // wins.
    for (Platform::Transform* t = object.GetTransform(); t; t = t->Parent())
        if (t->GetGameObject()->GetComponent<Platform::Canvas>()) root = t->GetGameObject();
    return root;
}

bool RectOf(const Platform::GameObject& object, Platform::UiRect& out) {
    Platform::GameObject* root = RootCanvasOf(object);
    if (!root) return false;
    std::vector<const Platform::GameObject*> chain;
    for (const Platform::Transform* t = object.GetTransform(); t; t = t->Parent()) {
        chain.push_back(t->GetGameObject());
        if (t->GetGameObject() == root) break;
    }
    Platform::UiRect rect = RootRect(*root);
    // The chain runs from the object up to the root, so it is read backwards: each rectangle needs
    // its parent's first.
    for (size_t i = chain.size(); i-- > 0;)
        rect = ChildRect(*chain[i], rect, chain[i] == root);
    out = rect;
    return true;
}

glm::vec3 WorldPointOf(const Platform::GameObject& rootCanvas, const glm::vec2& canvasPoint) {
    return rootCanvas.GetTransform()->TransformPoint(glm::vec3(canvasPoint, 0.0f));
}

void AlignTransforms(Platform::GameObject& root) {
    Platform::UiRect rect;
    if (!RectOf(root, rect)) return;
    AlignSubtree(root, *RootCanvasOf(root), rect);
}

void MoveTo(Platform::Transform& transform, const glm::vec3& position) {
    transform.SetPosition(position);
    Platform::GameObject& object = *transform.GetGameObject();
    auto* rt = object.GetComponent<Platform::RectTransform>();
    Platform::Transform* parent = transform.Parent();
    Platform::GameObject* root = RootCanvasOf(object);
    Platform::UiRect parentRect;
    // Without a rect transform, parent or canvas, or for the root canvas itself, only the
    // transform moves.
    if (!rt || !parent || !root || root == &object || !RectOf(*parent->GetGameObject(), parentRect)) return;
    const glm::vec2 point{root->GetTransform()->InverseTransformPoint(position)};
    // Solves the layout for the pivot's offset from its anchor point. In a parent at (0, 0) sized
    // 100 x 200 with both anchors at 0.5, that point is (50, 100), so a pivot at (60, 130) gives
    // (10, 30).
    const glm::vec2 a0 = parentRect.min + parentRect.Size() * rt->anchorMin;
    const glm::vec2 a1 = parentRect.min + parentRect.Size() * rt->anchorMax;
    rt->anchoredPosition = point - (a0 + (a1 - a0) * rt->pivot);
}

}  // namespace Corvane::UI::CanvasSpace
