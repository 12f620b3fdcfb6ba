#pragma once
// Where interface elements sit in the world. The interface pass lays elements out by their rect
// transforms and ignores their transforms' positions, while moving pieces of the interface (the
// chance meter's needle, flying coins) are written as world-space motion and the needle's zones
// touch through 2D colliders, which follow transforms. These helpers keep the two in step:
//
//   - A canvas point (canvas units, bottom-left origin of the root canvas, as laid out for the device
//     screen) lies in the world at rootCanvasTransform.TransformPoint(point.x, point.y, 0). A root
//     canvas scaled by 0.1 thus puts 10 canvas units into one world unit; its 2D colliders, authored in
//     canvas units like the rectangles they cover, scale along.
//   - AlignTransforms puts every transform of a subtree at the world point of its element's pivot, so
//     that positions read from transforms are where the elements are drawn.
//   - MoveTo moves a transform and its element together.
//
// Rotations and scales of elements between the root canvas and an element are not applied to
// rectangles (the interface pieces that move are not nested in turned or scaled parents).

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Corvane::UI::CanvasSpace {

// The outermost canvas among the object and its ancestors, or null when it is on no canvas.
Platform::GameObject* RootCanvasOf(const Platform::GameObject& object);

// The element's rectangle in canvas units of its root canvas; false when it is on no canvas.
bool RectOf(const Platform::GameObject& object, Platform::UiRect& out);

// The world point of a canvas point of the object's root canvas.
glm::vec3 WorldPointOf(const Platform::GameObject& rootCanvas, const glm::vec2& canvasPoint);

// Every transform of the subtree (the root included, unless it is the root canvas, whose transform
// places the canvas) put at the world point of its element's pivot, parents before children. Objects
// on no canvas keep their placement.
void AlignTransforms(Platform::GameObject& root);

// Places the transform at a world position and its element so that its pivot is drawn there.
void MoveTo(Platform::Transform& transform, const glm::vec3& position);

}  // namespace Corvane::UI::CanvasSpace
