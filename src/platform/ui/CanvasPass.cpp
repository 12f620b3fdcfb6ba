/*
 * Writes the canvases of one world into the draw list as screen sprites and registers the visited
 * elements as touch targets in the same walk. BuildCanvasPass picks and sorts the root canvases
 * belonging to the given camera, then DrawElement descends each tree, handing the parent's
 * rectangle and matrix down. Layout happens on the way: a grid places its children just before
 * they are visited, so drawing and touch areas share one set of matrices.
 */
#include "platform/ui/CanvasPass.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/GameObject.h"
#include "platform/TextLabel.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/render/SpriteWriter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvents.h"

namespace Platform {

namespace {

struct PassContext {
    SpriteWriter& writer;
};

glm::vec4 Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Takes the axis-aligned box around the four transformed corners, so a rotated element gets a box
// larger than itself: a 100 x 100 square turned by 45 degrees yields about 141 x 141.
UiRect ScreenBounds(const glm::mat4& m, const UiRect& local) {
    const glm::vec2 corners[4] = {
        local.min, {local.max.x, local.min.y}, local.max, {local.min.x, local.max.y}};
    // Starts inside out, so the first corner sets both limits.
    UiRect out{glm::vec2(1e30f), glm::vec2(-1e30f)};
    for (const glm::vec2& c : corners) {
        const glm::vec2 p{m * glm::vec4(c, 0.0f, 1.0f)};
        out.min = glm::min(out.min, p);
        out.max = glm::max(out.max, p);
    }
    return out;
}

// Draws `object` and its subtree. parentRect and parentMatrix: the parent's rectangle in its own local
// space and its local-to-screen matrix.
void DrawElement(GameObject& object, const UiRect& parentRect, const glm::mat4& parentMatrix, bool isRoot,
                 SpriteWriter& writer) {
    // Skips the whole subtree, touch targets included.
    if (!object.ActiveInHierarchy()) return;
    const Transform& transform = *object.GetTransform();
    RectTransform* rt = object.GetComponent<RectTransform>();
    UiRect rect = parentRect;
    // An element without a RectTransform takes over its parent's full rectangle, and the root
    // keeps the screen rectangle it was given.
    if (rt && !isRoot) rect = rt->RectIn(parentRect);
    const glm::vec2 pivot = rt ? rt->pivot : glm::vec2(0.5f);
    const glm::vec2 pivotPoint = rect.min + rect.Size() * pivot;
    glm::mat4 matrix = parentMatrix;
    if (!isRoot) {
        // Read from the right: scale, then rotation, then the move to the pivot, so both turn
        // around the pivot.
        matrix = glm::translate(matrix, glm::vec3(pivotPoint, 0.0f)) *
                 glm::mat4_cast(transform.LocalRotation()) *
                 glm::scale(glm::mat4(1.0f), transform.LocalScale());
    } else {
        matrix = glm::translate(matrix, glm::vec3(pivotPoint, 0.0f));
    }
    // The matrix now has its origin at the pivot, so the rectangle is measured from there: 100 x
    // 40 with pivot (0.5, 0) runs from (-50, 0) to (50, 40).
    const UiRect local{rect.min - pivotPoint, rect.max - pivotPoint};

    // Has to run before the child loop, because it writes the RectTransforms that RectIn reads
    // there.
    if (auto* grid = object.GetComponent<GridLayoutGroup>(); grid && grid->IsActiveAndEnabled())
        grid->Arrange(local);

    bool catches = false;
    if (auto* image = object.GetComponent<Image>(); image && image->IsActiveAndEnabled()) {
        const glm::vec4 color = Multiply(image->color, image->tint);
        UiRect drawn = local;
        const float fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
        drawn.max.x = drawn.min.x + drawn.Size().x * fill;
        TextureLibrary& textures = TextureLibrary::Global();
        const TextureId texture = image->sprite.empty() ? textures.White() : textures.Find(image->sprite);
        if (color.a > 0.0f && fill > 0.0f) {
            if (image->cornerRadius > 0.0f) {
                // Limited to half the shorter side of the filled part: a radius of 20 on a bar
                // filled to a width of 10 becomes 5.
                const float radius =
                    std::min({image->cornerRadius, drawn.Size().x * 0.5f, drawn.Size().y * 0.5f});
                // The shape is measured on the screen: the radius scales with the element.
                const float toScreen = glm::length(glm::vec3(matrix[0]));
                writer.Rect(texture, matrix, drawn.min, drawn.max, color, SpriteKind::Rounded,
                            radius * toScreen);
            } else {
                // The texture range ends at the fill amount too, so a partly filled sprite is
                // cropped instead of squeezed.
                writer.Rect(texture, matrix, drawn.min, drawn.max, color, SpriteKind::Textured, 0.0f,
                            glm::vec2(0.0f), glm::vec2(fill, 1.0f));
            }
        }
        // Set outside the visibility test, so a fully transparent image can still catch touches.
        catches = image->raycastTarget;
    }
    if (auto* label = object.GetComponent<TextLabel>();
        label && label->IsActiveAndEnabled() && !label->text.empty()) {
        const float x = label->alignment == TextAlignment::Left    ? local.min.x
                        : label->alignment == TextAlignment::Right ? local.max.x
                                                                   : local.Center().x;
        writer.Text(glm::translate(matrix, glm::vec3(x, local.Center().y, 0.0f)), label->text,
                    label->fontSize, label->alignment, label->bold, Multiply(label->color, label->tint));
    }
    // Uses the full rectangle, not the filled part, and registers elements that catch nothing as
    // well. Parents are added before their children.
    UiEvents::AddTarget(object, ScreenBounds(matrix, local), catches);

    for (size_t i = 0; i < transform.ChildCount(); ++i)
        DrawElement(*transform.GetChild(i)->GetGameObject(), local, matrix, false, writer);
}

}  // namespace

void BuildCanvasPass(World& world, Camera* camera, int32_t width, int32_t height, DrawList& out) {
    UiEvents::BeginFrame(Time::FrameCount());
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : Canvas::Active()) {
        if (canvas->GetGameObject()->GetWorld() != &world) continue;
        // Only root canvases draw; nested ones are part of their parent's tree.
        if (canvas->GetTransform()->Parent() &&
            canvas->GetTransform()->Parent()->GetGameObject()->GetComponentInParent<Canvas>())
            continue;
        Camera* own = canvas->renderMode == CanvasRenderMode::Camera ? canvas->worldCamera.Get() : nullptr;
        // A camera canvas whose camera is missing or disabled ends up with null here and so joins
        // the overlay pass.
        if (own && !own->IsActiveAndEnabled()) own = nullptr;
        if (own != camera) continue;
        canvases.push_back(canvas);
    }
    // A stable sort keeps canvases of equal sortingOrder in the order they were enabled.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    if (canvases.empty()) return;

    SpriteWriter writer(out, out.screenSprites);
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    for (Canvas* canvas : canvases) {
        const auto* scaler = canvas->GetComponent<CanvasScaler>();
        const float scale = scaler && scaler->IsActiveAndEnabled() ? scaler->ScaleFactor(w, h) : 1.0f;
        // The root is sized in canvas units and the scale matrix leads back to pixels: 540 pixels
        // at scale 0.5 make 1080 units.
        const UiRect root{{0.0f, 0.0f}, {w / scale, h / scale}};
        DrawElement(*canvas->GetGameObject(), root,
                    glm::scale(glm::mat4(1.0f), glm::vec3(scale, scale, 1.0f)), true, writer);
    }
}

}  // namespace Platform
