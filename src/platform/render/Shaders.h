#pragma once
// GLSL ES 3.00 sources of the renderer's two programs (also valid WebGL2 shaders).

namespace Platform::Shaders {

// Lit, textured, instanced meshes with linear fog and the world bend.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Quads: textured or rounded rectangles and distance-field text, in the world or on the screen.
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;

// Attribute locations shared by the programs and the vertex layouts.
enum Attribute : unsigned {
    kPosition = 0,
    kNormal = 1,
    kUv = 2,
    kModel0 = 3,  // 3..6: the columns of the model matrix
    kColor = 7,
    kOffset = 8,
    kLocal = 9,
    kShape = 10,
};

}  // namespace Platform::Shaders
