/*
 * Holds the GLSL text of two vertex and fragment pairs, one for instanced meshes and one for
 * quads. Both vertex stages bend view space by the same formula, so with equal u_Bend a sprite
 * stays on the mesh it belongs to. Attribute locations are plain numbers that must agree with the
 * Attribute enum. Each source starts with #version straight after the opening bracket, because
 * GLSL ES 3.00 wants it on the first line.
 */
#include "platform/render/Shaders.h"

namespace Platform::Shaders {

// The bend grows with the square of the depth ahead of the camera: with u_Bend.y at 0.001, a point
// 10 units ahead sinks by 0.1 and one 20 ahead by 0.4. Points behind the eye are not moved, as
// their depth is clamped to 0. The four model columns arrive as attributes, so each instance can
// have its own.
const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in vec4 a_Model0;
layout(location = 4) in vec4 a_Model1;
layout(location = 5) in vec4 a_Model2;
layout(location = 6) in vec4 a_Model3;
layout(location = 7) in vec4 a_Color;
layout(location = 8) in vec4 a_Offset;
uniform mat4 u_View;
uniform mat4 u_Projection;
uniform vec2 u_Bend;
out vec3 v_Normal;
out vec2 v_Uv;
out vec4 v_Color;
out vec3 v_ViewPosition;
void main() {
    mat4 model = mat4(a_Model0, a_Model1, a_Model2, a_Model3);
    vec4 viewPosition = u_View * (model * vec4(a_Position, 1.0));
    float ahead = max(-viewPosition.z, 0.0);
    viewPosition.xy -= u_Bend * ahead * ahead;
    v_ViewPosition = viewPosition.xyz;
    v_Normal = mat3(model) * a_Normal;
    v_Uv = a_Uv + a_Offset.xy;
    v_Color = a_Color;
    gl_Position = u_Projection * viewPosition;
}
)";

// Fog is mixed in after lighting: with u_FogRange (20, 120), a fragment 70 away keeps half its own
// colour. The distance is taken from the bent position. The two ends of the range must differ,
// since their difference is the divisor.
const char* const kMeshFragment = R"(#version 300 es
precision mediump float;
in vec3 v_Normal;
in vec2 v_Uv;
in vec4 v_Color;
in vec3 v_ViewPosition;
uniform sampler2D u_Texture;
uniform vec3 u_LightDirection;
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;
uniform int u_Fog;
uniform vec3 u_FogColor;
uniform vec2 u_FogRange;
out vec4 o_Color;
void main() {
    vec4 base = texture(u_Texture, v_Uv) * v_Color;
    float diffuse = max(dot(normalize(v_Normal), -u_LightDirection), 0.0);
    vec3 color = base.rgb * (u_Ambient + u_LightColor * diffuse);
    if (u_Fog == 1) {
        // Per fragment: the track is a few long triangles, and a distance interpolated between their
        // far-apart corners would fog the ground right under the camera.
        float distance = length(v_ViewPosition);
        float visible = clamp((u_FogRange.y - distance) / (u_FogRange.y - u_FogRange.x), 0.0, 1.0);
        color = mix(u_FogColor, color, visible);
    }
    o_Color = vec4(color, base.a);
}
)";

// With u_DepthPull at 0.5, a vertex 10 units away is scaled by 0.95. A vertex nearer than the pull
// is left alone, because its factor would be negative and throw it behind the eye.
const char* const kSpriteVertex = R"(#version 300 es
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_Uv;
layout(location = 7) in vec4 a_Color;
layout(location = 9) in vec2 a_Local;
layout(location = 10) in vec4 a_Shape;
uniform mat4 u_View;
uniform mat4 u_Projection;
uniform vec2 u_Bend;
uniform float u_DepthPull;
out vec2 v_Uv;
out vec2 v_Local;
out vec4 v_Color;
out vec4 v_Shape;
void main() {
    vec4 viewPosition = u_View * vec4(a_Position, 1.0);
    float ahead = max(-viewPosition.z, 0.0);
    viewPosition.xy -= u_Bend * ahead * ahead;
    // Moved toward the eye along its own ray: the same place on screen, but the surface a label is
    // written on (a tilted caption on its gate) no longer cuts into it in the depth test.
    float eyeDistance = length(viewPosition.xyz);
    if (eyeDistance > u_DepthPull) viewPosition.xyz *= (eyeDistance - u_DepthPull) / eyeDistance;
    v_Uv = a_Uv;
    v_Local = a_Local;
    v_Color = a_Color;
    v_Shape = a_Shape;
    gl_Position = u_Projection * viewPosition;
}
)";

// v_Shape holds the kind, the corner radius and the half size; adding 0.5 before the cast rounds
// the interpolated kind to the nearest whole number. Kind 2 takes the 0.5 level of a distance
// field as the edge. Kind 1 works out the distance to a rounded rectangle: with half size (50, 20)
// and radius 8, the point (50, 0) gives 0, so half its alpha, while the corner (50, 20) gives
// about 3.3 and fades out. A discarded fragment writes neither colour nor depth.
const char* const kSpriteFragment = R"(#version 300 es
precision mediump float;
in vec2 v_Uv;
in vec2 v_Local;
in vec4 v_Color;
in vec4 v_Shape;
uniform sampler2D u_Texture;
out vec4 o_Color;
void main() {
    vec4 color = v_Color;
    int kind = int(v_Shape.x + 0.5);
    if (kind == 2) {
        float distance = texture(u_Texture, v_Uv).r;
        float width = max(fwidth(distance) * 0.7, 0.001);
        color.a *= smoothstep(0.5 - width, 0.5 + width, distance);
    } else {
        color *= texture(u_Texture, v_Uv);
        if (kind == 1) {
            vec2 q = abs(v_Local) - (v_Shape.zw - vec2(v_Shape.y));
            float outside = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - v_Shape.y;
            color.a *= clamp(0.5 - outside / max(fwidth(outside), 0.001), 0.0, 1.0);
        }
    }
    if (color.a <= 0.002) discard;
    o_Color = color;
}
)";

}  // namespace Platform::Shaders
