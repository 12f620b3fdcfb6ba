/*
 * Tests placed shapes for overlap, finds where a ray or a moving sphere or box first touches one,
 * and gives the nearest point of a shape. Casts are reduced to simpler ones: a moving sphere
 * becomes a ray against a target grown by its radius, and rays against boxes are solved in the
 * box's own frame and turned back to world space. Cast directions must have unit length, because
 * distances are measured as the parameter along them. A cast that starts in overlap reports no
 * hit. Nothing is kept between calls.
 */
#include "platform/physics/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Platform::Geometry {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// Slab compares this with one direction component, RayCapsule with a squared length, where it
// stands for a sideways part of 1e-6.
constexpr float kParallel = 1e-12f;

float LengthSq(const glm::vec3& v) {
    return glm::dot(v, v);
}

// The axes are orthonormal, so three dot products undo the rotation without an inverse matrix;
// lengths stay the same in both frames.
glm::vec3 ToLocal(const WorldShape& box, const glm::vec3& p) {
    const glm::vec3 d = p - box.center;
    return {glm::dot(d, box.axes[0]), glm::dot(d, box.axes[1]), glm::dot(d, box.axes[2])};
}
glm::vec3 DirToLocal(const WorldShape& box, const glm::vec3& d) {
    return {glm::dot(d, box.axes[0]), glm::dot(d, box.axes[1]), glm::dot(d, box.axes[2])};
}
glm::vec3 DirToWorld(const WorldShape& box, const glm::vec3& d) {
    return box.axes[0] * d.x + box.axes[1] * d.y + box.axes[2] * d.z;
}
glm::vec3 ToWorld(const WorldShape& box, const glm::vec3& p) {
    return box.center + DirToWorld(box, p);
}

// Parameter interval in which o + t*d lies inside the box [-h, h]; `axis` is the axis of entry.
bool Slab(const glm::vec3& o, const glm::vec3& d, const glm::vec3& h, float& tEnter, float& tExit,
          int& axis) {
    // The interval starts unbounded and each axis can only shrink it. For o = (-5, 0, 0), d = (1,
    // 0, 0) and h = 1 on each axis, X gives [4, 6], Y and Z are parallel, and the entry axis is 0.
    // Both ends may be negative, so callers check for a box behind the origin.
    tEnter = -kInf;
    tExit = kInf;
    axis = -1;
    for (int k = 0; k < 3; ++k) {
        // A line parallel to this pair of faces is between them for all t or for none, and
        // dividing by its component would blow up. If all three axes are skipped, axis stays -1
        // and the interval stays infinite.
        if (std::abs(d[k]) < kParallel) {
            if (o[k] < -h[k] || o[k] > h[k]) return false;
            continue;
        }
        const float inv = 1.0f / d[k];
        float t1 = (-h[k] - o[k]) * inv;
        float t2 = (h[k] - o[k]) * inv;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tEnter) {
            tEnter = t1;
            axis = k;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return false;
    }
    return true;
}

bool RaySphere(const glm::vec3& c, float r, const glm::vec3& o, const glm::vec3& d, float maxD,
               CastHit& hit) {
    // With unit d, the distance solves t * t + 2 * b * t + cc = 0, and the smaller root is the
    // entry. From (-5, 0, 0) along X at a unit sphere on the origin, cc = 24, b = -5, disc = 1 and
    // t = 4.
    const glm::vec3 m = o - c;
    const float cc = LengthSq(m) - r * r;
    if (cc <= 0.0f) return false;  // starts inside
    const float b = glm::dot(m, d);
    // The origin is outside here, so a ray that does not approach the centre can't reach the
    // sphere.
    if (b >= 0.0f) return false;
    const float disc = b * b - cc;
    if (disc < 0.0f) return false;
    const float t = -b - std::sqrt(disc);
    if (t > maxD) return false;
    hit.distance = std::max(t, 0.0f);
    hit.point = o + d * hit.distance;
    hit.normal = glm::normalize(hit.point - c);
    return true;
}

bool RayCapsule(const glm::vec3& a, const glm::vec3& b, float r, const glm::vec3& o, const glm::vec3& d,
                float maxD, CastHit& hit) {
    // This has to come before the parts are tried: a ray starting in the middle of the capsule is
    // outside both end spheres and would otherwise report a hit on one of them from within.
    if (LengthSq(o - ClosestOnSegment(a, b, o)) <= r * r) return false;
    bool found = false;
    CastHit best;
    best.distance = kInf;
    CastHit h;
    // The capsule is the union of two spheres and a cylinder side. From outside, the nearest entry
    // into any of them is the entry into the whole.
    if (RaySphere(a, r, o, d, maxD, h) && h.distance < best.distance) best = h, found = true;
    if (RaySphere(b, r, o, d, maxD, h) && h.distance < best.distance) best = h, found = true;
    const glm::vec3 ab = b - a;
    const float len = std::sqrt(LengthSq(ab));
    if (len > 1e-7f) {
        const glm::vec3 axis = ab / len;
        const glm::vec3 m = o - a;
        // Taking out the parts along the axis leaves a 2D circle problem for the infinite
        // cylinder. A ray along the axis has no sideways part, and the end spheres alone decide.
        const glm::vec3 mp = m - axis * glm::dot(m, axis);
        const glm::vec3 np = d - axis * glm::dot(d, axis);
        const float A = LengthSq(np);
        if (A > kParallel) {
            const float B = 2.0f * glm::dot(mp, np);
            const float C = LengthSq(mp) - r * r;
            const float disc = B * B - 4.0f * A * C;
            if (disc >= 0.0f) {
                const float t = (-B - std::sqrt(disc)) / (2.0f * A);
                const float s = glm::dot(m + d * t, axis);
                // A hit beyond either end of the segment belongs to the infinite cylinder, not to
                // the capsule. For a segment from (0, 0, 0) to (0, 2, 0), r = 0.5 and a ray from
                // (-3, 1, 0) along X: A = 1, B = -6, C = 8.75, disc = 1, t = 2.5 and s = 1, which
                // counts.
                if (t >= 0.0f && t <= maxD && s >= 0.0f && s <= len && t < best.distance) {
                    best.distance = t;
                    best.point = o + d * t;
                    best.normal = glm::normalize(best.point - (a + axis * s));
                    found = true;
                }
            }
        }
    }
    if (found) hit = best;
    return found;
}

bool RayBox(const WorldShape& box, const glm::vec3& origin, const glm::vec3& dir, float maxD, CastHit& hit) {
    const glm::vec3 o = ToLocal(box, origin);
    const glm::vec3 d = DirToLocal(box, dir);
    float tEnter, tExit;
    int axis;
    if (!Slab(o, d, box.half, tEnter, tExit, axis)) return false;
    if (tEnter <= 0.0f || tEnter > maxD || axis < 0) return false;  // inside, behind or too far
    glm::vec3 n(0.0f);
    n[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
    hit.distance = tEnter;
    // The parameter found in the local frame applies unchanged to the world ray, since turning the
    // frame does not alter lengths.
    hit.point = origin + dir * tEnter;
    hit.normal = DirToWorld(box, n);
    return true;
}

// Calls edge(e0, e1) for each of the twelve edges of the box of half extents h, in its local frame.
template <class F>
void ForEachBoxEdge(const glm::vec3& h, F&& edge) {
    // k is the direction of the edge, and the signs si and sj pick one of the four parallel edges
    // on the other two axes.
    for (int k = 0; k < 3; ++k) {
        const int i = (k + 1) % 3;
        const int j = (k + 2) % 3;
        for (int si = -1; si <= 1; si += 2)
            for (int sj = -1; sj <= 1; sj += 2) {
                glm::vec3 e0(0.0f), e1(0.0f);
                e0[k] = -h[k];
                e1[k] = h[k];
                e0[i] = e1[i] = static_cast<float>(si) * h[i];
                e0[j] = e1[j] = static_cast<float>(sj) * h[j];
                edge(e0, e1);
            }
    }
}

// A ray against the box grown by r in every direction (with rounded edges and corners), all in the
// box's local frame. The returned point is on the grown surface; the normal is outward.
bool RayRoundedBoxLocal(const glm::vec3& h, float r, const glm::vec3& o, const glm::vec3& d, float maxD,
                        CastHit& hit) {
    const glm::vec3 q = glm::clamp(o, -h, h);
    if (LengthSq(o - q) <= r * r) return false;  // starts overlapping
    float tEnter, tExit;
    int axis;
    // The sharp grown box contains the rounded one, so missing it settles the matter.
    if (!Slab(o, d, h + glm::vec3(r), tEnter, tExit, axis)) return false;
    if (tEnter > maxD) return false;
    // Flat faces of the rounded box lie on the surface of the sharp one, so a ray can meet them
    // only at this entry. A start already within a sharp corner, but outside its rounding, has
    // tEnter <= 0 and goes on to the edges.
    if (tEnter > 0.0f && axis >= 0) {
        const glm::vec3 p = o + d * tEnter;
        int outside = 0;
        for (int k = 0; k < 3; ++k)
            if (std::abs(p[k]) > h[k] + 1e-6f) ++outside;
        // One axis beyond the core box means a flat face, two an edge, three a corner. With h = 1,
        // r = 0.5 and a ray along X from (-5, 1.4, 0), the sharp entry at t = 3.5 is beyond both X
        // and Y; the rounded edge is met later, at t = 3.7.
        if (outside <= 1) {
            hit.distance = tEnter;
            hit.point = p;
            hit.normal = glm::vec3(0.0f);
            hit.normal[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
            return true;
        }
    }
    // The entry lies beyond an edge or a corner: the rounded edges (capsules, whose ends are the
    // corner spheres) hold the true surface there.
    bool found = false;
    CastHit best;
    best.distance = kInf;
    ForEachBoxEdge(h, [&](const glm::vec3& e0, const glm::vec3& e1) {
        CastHit c;
        if (RayCapsule(e0, e1, r, o, d, maxD, c) && c.distance < best.distance) {
            best = c;
            found = true;
        }
    });
    if (found) hit = best;
    return found;
}

float PointBoxDistanceSq(const glm::vec3& localP, const glm::vec3& h) {
    return LengthSq(localP - glm::clamp(localP, -h, h));
}

// Exact squared distance between a segment and a box, both in the box's frame.
float SegmentBoxDistanceSqLocal(const glm::vec3& p, const glm::vec3& q, const glm::vec3& h,
                                glm::vec3& onSeg) {
    float tEnter, tExit;
    int axis;
    // Here t runs over the segment, 0 at p and 1 at q, so the two ranges must meet. The clamp
    // makes onSeg the first point inside, or p itself when p is inside or the segment has no
    // length.
    if (Slab(p, q - p, h, tEnter, tExit, axis) && tEnter <= 1.0f && tExit >= 0.0f) {
        onSeg = p + (q - p) * std::clamp(tEnter, 0.0f, 1.0f);
        return 0.0f;
    }
    // If the nearest spot is in the interior of a face, an end of the segment is as near as any
    // other point of it, so testing both ends covers the faces.
    float best = PointBoxDistanceSq(p, h);
    onSeg = p;
    if (const float dq = PointBoxDistanceSq(q, h); dq < best) best = dq, onSeg = q;
    // Otherwise the nearest features are the segment and one of the box's twelve edges.
    ForEachBoxEdge(h, [&](const glm::vec3& e0, const glm::vec3& e1) {
        glm::vec3 c1, c2;
        const float dd = SegmentSegmentDistanceSq(p, q, e0, e1, c1, c2);
        if (dd < best) best = dd, onSeg = c1;
    });
    return best;
}

// Separating axis test: the boxes are apart exactly when their shadows are apart on one of the
// face axes of A, of B, or the cross products of their edges. Touching boxes count as overlapping.
bool BoxBoxOverlap(const WorldShape& A, const WorldShape& B) {
    float R[3][3], AbsR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = glm::dot(A.axes[i], B.axes[j]);
            // For nearly parallel edges the cross product shrinks towards zero, and rounding could
            // then show a gap that isn't there. The small addition keeps the radii ahead of that
            // error.
            AbsR[i][j] = std::abs(R[i][j]) + 1e-6f;
        }
    const glm::vec3 tw = B.center - A.center;
    const float t[3] = {glm::dot(tw, A.axes[0]), glm::dot(tw, A.axes[1]), glm::dot(tw, A.axes[2])};
    const glm::vec3& a = A.half;
    const glm::vec3& b = B.half;
    for (int i = 0; i < 3; ++i) {
        const float ra = a[i];
        const float rb = b[0] * AbsR[i][0] + b[1] * AbsR[i][1] + b[2] * AbsR[i][2];
        if (std::abs(t[i]) > ra + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = a[0] * AbsR[0][j] + a[1] * AbsR[1][j] + a[2] * AbsR[2][j];
        const float rb = b[j];
        if (std::abs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + rb) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The axis is A.axes[i] x B.axes[j]. Written in either box's frame, its component
            // along the crossed edge is zero, so each radius needs only two terms.
            const float ra = a[i1] * AbsR[i2][j] + a[i2] * AbsR[i1][j];
            const float rb = b[j1] * AbsR[i][j2] + b[j2] * AbsR[i][j1];
            if (std::abs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

float ProjectedRadius(const WorldShape& box, const glm::vec3& axis) {
    return box.half.x * std::abs(glm::dot(box.axes[0], axis)) +
           box.half.y * std::abs(glm::dot(box.axes[1], axis)) +
           box.half.z * std::abs(glm::dot(box.axes[2], axis));
}

// Separating axes over time: the moving box A overlaps the box B for t in [enter, exit].
bool SweepBoxBox(const WorldShape& A, const WorldShape& B, const glm::vec3& v, float maxD, CastHit& hit) {
    glm::vec3 axes[15];
    int count = 0;
    for (int i = 0; i < 3; ++i)
        axes[count++] = A.axes[i];
    for (int i = 0; i < 3; ++i)
        axes[count++] = B.axes[i];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const glm::vec3 c = glm::cross(A.axes[i], B.axes[j]);
            const float len = std::sqrt(LengthSq(c));
            // Nearly parallel edges give no usable direction, and the face axes already cover that
            // case. The rest are normalised because the chosen axis becomes the hit normal.
            if (len > 1e-5f) axes[count++] = c / len;
        }
    float enter = -kInf, exit = kInf;
    glm::vec3 enterAxis(0.0f);
    for (int k = 0; k < count; ++k) {
        const glm::vec3& L = axes[k];
        const float p = glm::dot(B.center - A.center, L);
        const float r = ProjectedRadius(A, L) + ProjectedRadius(B, L);
        const float s = glm::dot(v, L);
        if (std::abs(s) < 1e-9f) {
            if (std::abs(p) > r) return false;
            continue;
        }
        // The shadows overlap while |p - s * t| <= r. Two boxes of half extent 1 with centres 5
        // apart along the motion have p = 5, r = 2 and s = 1, so they overlap from t = 3 to t = 7.
        float t1 = (p - r) / s, t2 = (p + r) / s;
        if (t1 > t2) std::swap(t1, t2);
        // Contact begins when the last axis closes, so the latest entry gives both distance and
        // normal. Face axes come first in the list and win ties against edge pairs.
        if (t1 > enter) {
            enter = t1;
            enterAxis = L;
        }
        exit = std::min(exit, t2);
        if (enter > exit) return false;
    }
    if (enter <= 0.0f || enter > maxD) return false;  // overlapping at the start, or too far
    hit.distance = enter;
    hit.normal = glm::dot(enterAxis, v) > 0.0f ? -enterAxis : enterAxis;
    // A contact may be a whole face or edge; the point of B nearest to A's centre at that moment
    // stands for it.
    hit.point = ClosestPoint(B, A.center + v * enter);
    return true;
}

// The gap is positive when apart. Once the core segment reaches the box it stays at -r, however
// deep the segment lies.
float CapsuleBoxGap(const glm::vec3& a, const glm::vec3& b, float r, const WorldShape& box,
                    glm::vec3& onSeg) {
    glm::vec3 local;
    const float d2 = SegmentBoxDistanceSqLocal(ToLocal(box, a), ToLocal(box, b), box.half, local);
    onSeg = ToWorld(box, local);
    return std::sqrt(d2) - r;
}

// The box moves along v; the gap to the capsule is a convex function of the distance travelled, so
// its minimum is found by a ternary search and the first touch by bisection before it.
bool SweepBoxCapsule(const WorldShape& box, const WorldShape& cap, const glm::vec3& v, float maxD,
                     CastHit& hit) {
    auto gapAt = [&](float t, glm::vec3& onSeg) {
        WorldShape moved = box;
        moved.center += v * t;
        return CapsuleBoxGap(cap.a, cap.b, cap.radius, moved, onSeg);
    };
    glm::vec3 onSeg;
    if (gapAt(0.0f, onSeg) <= 0.0f) return false;
    // Limit the search to where the bounds can meet.
    const Aabb ab = Bounds(box);
    const Aabb cb = Bounds(cap);
    const glm::vec3 c = (cb.min + cb.max) * 0.5f;
    // The moving box's bounds shrink to their centre and the capsule's bounds grow by the same
    // half extents, so one Slab call bounds the distances at which they can meet.
    const glm::vec3 grow = (ab.max - ab.min) * 0.5f + (cb.max - cb.min) * 0.5f;
    float tEnter, tExit;
    int axis;
    if (!Slab(box.center - c, v, grow, tEnter, tExit, axis)) return false;
    float lo = std::max(tEnter, 0.0f), hi = std::min(tExit, maxD);
    if (lo > hi) return false;
    float l = lo, h = hi;
    // Each round drops a third of the range. Equal gaps are harmless: on a convex function either
    // the minimum lies between m1 and m2 or both already sit on its flat bottom.
    for (int i = 0; i < 60 && h - l > 1e-6f; ++i) {
        const float m1 = l + (h - l) / 3.0f, m2 = h - (h - l) / 3.0f;
        if (gapAt(m1, onSeg) < gapAt(m2, onSeg))
            h = m2;
        else
            l = m1;
    }
    float tMin = (l + h) * 0.5f;
    // Even at its closest the box stays clear of the capsule, so it passes by.
    if (gapAt(tMin, onSeg) > 0.0f) return false;
    // Throughout the bisection b is a distance where the shapes touch, and a moves up only to
    // distances where they are apart. Returning b therefore gives a touching position.
    float a = lo, b = tMin;
    for (int i = 0; i < 60 && b - a > 1e-6f; ++i) {
        const float m = (a + b) * 0.5f;
        if (gapAt(m, onSeg) > 0.0f)
            a = m;
        else
            b = m;
    }
    hit.distance = b;
    WorldShape moved = box;
    moved.center += v * b;
    // The last bisection probe may have been at another distance, so onSeg is computed again for b
    // before the normal is built from it.
    gapAt(b, onSeg);
    const glm::vec3 towards = ClosestPoint(moved, onSeg) - onSeg;
    const float len = std::sqrt(LengthSq(towards));
    // If the core segment itself touches the box there is no direction between them, and the
    // normal falls back to facing the motion.
    hit.normal = len > 1e-7f ? towards / len : -v;
    hit.point = onSeg + hit.normal * cap.radius;
    return true;
}

}  // namespace

// --- Construction ------------------------------------------------------------------------------

WorldShape WorldShape::Sphere(const glm::vec3& center, float radius) {
    WorldShape s;
    s.kind = ShapeKind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

// The columns of the rotation matrix become the box axes, so the quaternion must have unit length
// for them to be unit vectors.
WorldShape WorldShape::Box(const glm::vec3& center, const glm::vec3& half, const glm::quat& rotation) {
    WorldShape s;
    s.kind = ShapeKind::Box;
    s.center = center;
    s.half = half;
    const glm::mat3 m = glm::mat3_cast(rotation);
    s.axes[0] = m[0];
    s.axes[1] = m[1];
    s.axes[2] = m[2];
    return s;
}

WorldShape WorldShape::Capsule(const glm::vec3& a, const glm::vec3& b, float radius) {
    WorldShape s;
    s.kind = ShapeKind::Capsule;
    s.a = a;
    s.b = b;
    s.center = (a + b) * 0.5f;
    s.radius = radius;
    return s;
}

bool Is2D(ShapeKind kind) {
    return kind == ShapeKind::Box2D || kind == ShapeKind::Circle2D;
}

Aabb Bounds(const WorldShape& s) {
    switch (s.kind) {
        case ShapeKind::Sphere:
            return {s.center - glm::vec3(s.radius), s.center + glm::vec3(s.radius)};
        case ShapeKind::Circle2D:
            return {glm::vec3(s.center.x - s.radius, s.center.y - s.radius, 0.0f),
                    glm::vec3(s.center.x + s.radius, s.center.y + s.radius, 0.0f)};
        case ShapeKind::Capsule:
            return {glm::min(s.a, s.b) - glm::vec3(s.radius), glm::max(s.a, s.b) + glm::vec3(s.radius)};
        case ShapeKind::Box:
        case ShapeKind::Box2D: {
            // Each world axis collects the reach of all three box axes. Half extents (2, 1, 1)
            // turned 45 degrees about Z reach 0.707 * 2 + 0.707 * 1 = 2.12 along X.
            glm::vec3 e;
            for (int k = 0; k < 3; ++k)
                e[k] = std::abs(s.axes[0][k]) * s.half.x + std::abs(s.axes[1][k]) * s.half.y +
                       std::abs(s.axes[2][k]) * s.half.z;
            Aabb box{s.center - e, s.center + e};
            if (s.kind == ShapeKind::Box2D) box.min.z = box.max.z = 0.0f;
            return box;
        }
    }
    return {};
}

// --- Closest points ----------------------------------------------------------------------------

glm::vec3 ClosestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
    const glm::vec3 ab = b - a;
    const float len2 = LengthSq(ab);
    // A segment without length would divide by zero below; either end is the answer.
    if (len2 < 1e-14f) return a;
    const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

float SegmentSegmentDistanceSq(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                               const glm::vec3& q2, glm::vec3& c1, glm::vec3& c2) {
    const glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = LengthSq(d1), e = LengthSq(d2), f = glm::dot(d2, r);
    constexpr float eps = 1e-12f;
    float s, t;
    // Segments shorter than eps allows are treated as points, which keeps the divisions by a and e
    // below away from zero.
    if (a <= eps && e <= eps) {
        c1 = p1;
        c2 = p2;
        return LengthSq(c1 - c2);
    }
    if (a <= eps) {
        s = 0.0f;
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= eps) {
            t = 0.0f;
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // The nearest point on the first segment to the second one's infinite line. Parallel
            // segments have no single answer, so s starts at 0 and t is fitted to it.
            s = denom > eps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // When t leaves its segment it is fixed at that end and s has to be found again for
            // it. For (0, 0, 0)-(4, 0, 0) and (3, 1, 0)-(5, 3, 0), s = 0.5 gives t = -0.5; with t
            // = 0, s becomes 0.75 and the squared distance is 1.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
    return LengthSq(c1 - c2);
}

// Shapes count as solid: a point inside is its own nearest point. For the round shapes that early
// return also keeps a zero length out of the division.
glm::vec3 ClosestPoint(const WorldShape& s, const glm::vec3& p) {
    switch (s.kind) {
        case ShapeKind::Sphere:
        case ShapeKind::Circle2D: {
            const glm::vec3 d = p - s.center;
            const float len2 = LengthSq(d);
            if (len2 <= s.radius * s.radius) return p;
            return s.center + d * (s.radius / std::sqrt(len2));
        }
        case ShapeKind::Capsule: {
            const glm::vec3 c = ClosestOnSegment(s.a, s.b, p);
            const glm::vec3 d = p - c;
            const float len2 = LengthSq(d);
            if (len2 <= s.radius * s.radius) return p;
            return c + d * (s.radius / std::sqrt(len2));
        }
        case ShapeKind::Box:
        case ShapeKind::Box2D:
            return ToWorld(s, glm::clamp(ToLocal(s, p), -s.half, s.half));
    }
    return p;
}

// --- Overlaps ----------------------------------------------------------------------------------

bool Overlap(const WorldShape& a, const WorldShape& b) {
    // Ordering the pair leaves each combination to be written once. The cases rely on the enum
    // declaring Sphere before Box before Capsule; a pair with a 2D shape gives false.
    if (static_cast<int>(a.kind) > static_cast<int>(b.kind)) return Overlap(b, a);
    const float rr = a.radius + b.radius;
    switch (a.kind) {
        case ShapeKind::Sphere:
            switch (b.kind) {
                case ShapeKind::Sphere:
                    return LengthSq(a.center - b.center) <= rr * rr;
                case ShapeKind::Box:
                    return PointBoxDistanceSq(ToLocal(b, a.center), b.half) <= a.radius * a.radius;
                case ShapeKind::Capsule:
                    return LengthSq(a.center - ClosestOnSegment(b.a, b.b, a.center)) <= rr * rr;
                default:
                    return false;
            }
        case ShapeKind::Box:
            switch (b.kind) {
                case ShapeKind::Box:
                    return BoxBoxOverlap(a, b);
                case ShapeKind::Capsule: {
                    glm::vec3 onSeg;
                    return SegmentBoxDistanceSqLocal(ToLocal(a, b.a), ToLocal(a, b.b), a.half, onSeg) <=
                           b.radius * b.radius;
                }
                default:
                    return false;
            }
        case ShapeKind::Capsule:
            if (b.kind == ShapeKind::Capsule) {
                glm::vec3 c1, c2;
                return SegmentSegmentDistanceSq(a.a, a.b, b.a, b.b, c1, c2) <= rr * rr;
            }
            return false;
        default:
            return false;
    }
}

bool Overlap2D(const WorldShape& a, const WorldShape& b) {
    // Puts the circle first in a mixed pair. Whatever isn't a circle is treated as a box below, so
    // both shapes must be 2D.
    if (a.kind == ShapeKind::Box2D && b.kind == ShapeKind::Circle2D) return Overlap2D(b, a);
    const glm::vec2 ca(a.center), cb(b.center);
    if (a.kind == ShapeKind::Circle2D && b.kind == ShapeKind::Circle2D) {
        const glm::vec2 d = ca - cb;
        const float rr = a.radius + b.radius;
        return glm::dot(d, d) <= rr * rr;
    }
    if (a.kind == ShapeKind::Circle2D) {
        const glm::vec2 d = ca - cb;
        const glm::vec2 ax0(b.axes[0]), ax1(b.axes[1]);
        // The circle's centre in the box's frame; clamping it to the half extents gives the
        // nearest point of the box, which must be within the radius.
        const glm::vec2 local(glm::dot(d, ax0), glm::dot(d, ax1));
        const glm::vec2 q = glm::clamp(local, -glm::vec2(b.half), glm::vec2(b.half));
        return glm::dot(local - q, local - q) <= a.radius * a.radius;
    }
    // Two boxes: four separating axes.
    const glm::vec2 axes[4] = {glm::vec2(a.axes[0]), glm::vec2(a.axes[1]), glm::vec2(b.axes[0]),
                               glm::vec2(b.axes[1])};
    const glm::vec2 d = cb - ca;
    for (const glm::vec2& L : axes) {
        const float ra = a.half.x * std::abs(glm::dot(glm::vec2(a.axes[0]), L)) +
                         a.half.y * std::abs(glm::dot(glm::vec2(a.axes[1]), L));
        const float rb = b.half.x * std::abs(glm::dot(glm::vec2(b.axes[0]), L)) +
                         b.half.y * std::abs(glm::dot(glm::vec2(b.axes[1]), L));
        // The margin keeps boxes that just touch overlapping despite rounding: unit boxes side by
        // side have centres 1 apart and radii 0.5 + 0.5.
        if (std::abs(glm::dot(d, L)) > ra + rb + 1e-6f) return false;
    }
    return true;
}

// --- Casts -------------------------------------------------------------------------------------

bool Raycast(const WorldShape& target, const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
             CastHit& hit) {
    switch (target.kind) {
        case ShapeKind::Sphere:
            return RaySphere(target.center, target.radius, origin, dir, maxDistance, hit);
        case ShapeKind::Capsule:
            return RayCapsule(target.a, target.b, target.radius, origin, dir, maxDistance, hit);
        case ShapeKind::Box:
            return RayBox(target, origin, dir, maxDistance, hit);
        default:
            return false;
    }
}

bool SphereCast(const WorldShape& target, const glm::vec3& origin, float radius, const glm::vec3& dir,
                float maxDistance, CastHit& hit) {
    switch (target.kind) {
        case ShapeKind::Sphere:
        case ShapeKind::Capsule: {
            WorldShape grown = target;
            grown.radius += radius;
            if (!Raycast(grown, origin, dir, maxDistance, hit)) return false;
            // The ray ends where the moving sphere's centre is, so the contact lies one radius
            // back along the normal. Radius 0.5 moving along X from (-5, 0, 0) at a unit sphere on
            // the origin stops at -1.5, and the point is (-1, 0, 0).
            hit.point -= hit.normal * radius;
            return true;
        }
        case ShapeKind::Box: {
            CastHit local;
            if (!RayRoundedBoxLocal(target.half, radius, ToLocal(target, origin), DirToLocal(target, dir),
                                    maxDistance, local))
                return false;
            hit.distance = local.distance;
            hit.normal = DirToWorld(target, local.normal);
            hit.point = ToWorld(target, local.point) - hit.normal * radius;
            return true;
        }
        default:
            return false;
    }
}

bool BoxCast(const WorldShape& target, const WorldShape& box, const glm::vec3& dir, float maxDistance,
             CastHit& hit) {
    switch (target.kind) {
        case ShapeKind::Sphere: {
            // The sphere, seen from the box, travels the other way towards the box grown by its radius.
            CastHit local;
            if (!RayRoundedBoxLocal(box.half, target.radius, ToLocal(box, target.center),
                                    DirToLocal(box, -dir), maxDistance, local))
                return false;
            const glm::vec3 boxNormal = DirToWorld(box, local.normal);
            hit.distance = local.distance;
            // The normal found points out of the moving box, while callers get the one pointing
            // out of the target, hence the flip. The target did not really move, so the contact is
            // measured from its own centre.
            hit.normal = -boxNormal;
            hit.point = target.center - boxNormal * target.radius;
            return true;
        }
        case ShapeKind::Box:
            return SweepBoxBox(box, target, dir, maxDistance, hit);
        case ShapeKind::Capsule:
            return SweepBoxCapsule(box, target, dir, maxDistance, hit);
        default:
            return false;
    }
}

}  // namespace Platform::Geometry
