/*
 * World-space geometry for boxes, spheres and capsules: bounds, closest points, overlap, ray hits
 * and the push that moves a capsule out of another shape. Point, segment and ray tests against a
 * box run in the box's own frame, where it is centred and axis-aligned, and results are rotated
 * back. A capsule is a segment thickened by a radius, so its tests come down to the distance from
 * that segment compared with the radii. The collider step calls bounds() for its sweep and Overlap
 * for the pairs that survive it. No state is kept between calls.
 */
#include "engine/physics/Shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Serves two purposes: the length below which a vector gives no usable direction, and the margin
// on the edge axes in BoxBox. Changing it moves both.
constexpr float kTiny = 1e-6f;

Vector3 Axis(int i) { return i == 0 ? Vector3::right() : i == 1 ? Vector3::up() : Vector3::forward(); }
float Get(Vector3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

// Moves and rotates without scaling, so distances measured in the box's frame can be compared
// directly with world radii.
Vector3 ToBoxLocal(const WorldShape& box, Vector3 p) { return Quaternion::Inverse(box.rotation) * (p - box.center); }

// A point already inside comes back unchanged, which gives it a distance of zero. The half extents
// must not be negative: std::clamp is undefined when its bounds are reversed.
Vector3 ClampToBox(Vector3 local, Vector3 e) {
    return {std::clamp(local.x, -e.x, e.x), std::clamp(local.y, -e.y, e.y), std::clamp(local.z, -e.z, e.z)};
}

// Strict on every axis: a point on a face counts as outside, and a box with a zero half extent
// contains no point.
bool InsideBox(Vector3 local, Vector3 e) {
    return std::fabs(local.x) < e.x && std::fabs(local.y) < e.y && std::fabs(local.z) < e.z;
}

// The part of segment p0 + (p1 - p0) t, t in 0..1, inside the box (box-local
// coordinates); false when it misses the box.
bool ClipSegmentToBox(Vector3 p0, Vector3 p1, Vector3 e, float& tEnter) {
    // Starts from the whole segment and narrows t0..t1 by one slab per axis. With p0.x = -3, p1.x
    // = 1 and e.x = 1, the x slab gives a = 0.5 and b = 1, so the segment enters halfway along.
    float t0 = 0, t1 = 1;
    Vector3 d = p1 - p0;
    for (int i = 0; i < 3; ++i) {
        float o = Get(p0, i), di = Get(d, i), ei = Get(e, i);
        // Parallel to this pair of faces: dividing would blow up, and the segment is either
        // outside them along its whole length or not limited by them.
        if (std::fabs(di) < 1e-12f) {
            if (o < -ei || o > ei) return false;
            continue;
        }
        float a = (-ei - o) / di, b = (ei - o) / di;
        // A segment running towards the negative side meets the positive face first, so the two
        // crossings change places.
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    // Stays 0 when p0 itself is in the box.
    tEnter = t0;
    return true;
}

// Closest points of a segment and a box, in box-local coordinates. The
// squared distance is a convex function of the segment parameter, so a
// golden-section search finds its minimum.
float SegmentBoxLocal(Vector3 p0, Vector3 p1, Vector3 e, Vector3& onSegment, Vector3& onBox) {
    // A segment that meets the box has distance 0, and the entry point stands for both closest
    // points. The search below then deals only with segments that miss.
    float tEnter = 0;
    if (ClipSegmentToBox(p0, p1, e, tEnter)) {
        onSegment = onBox = p0 + (p1 - p0) * tEnter;
        return 0;
    }
    auto dist2 = [&](float t) {
        Vector3 p = p0 + (p1 - p0) * t;
        return (p - ClampToBox(p, e)).SqrMagnitude();
    };
    // With this ratio one of the two probes lands where the next round needs one, so a round costs
    // a single new evaluation. From 0..1 the probes are 0.382 and 0.618; if the upper half is cut,
    // the old 0.382 is the upper probe of 0..0.618.
    constexpr float kRatio = 0.6180339887f;
    float lo = 0, hi = 1;
    float x1 = hi - kRatio * (hi - lo), x2 = lo + kRatio * (hi - lo);
    float f1 = dist2(x1), f2 = dist2(x2);
    // Forty rounds shrink the interval to about 4e-9 of the segment, finer than a float resolves
    // near 1.
    for (int i = 0; i < 40; ++i) {
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kRatio * (hi - lo);
            f1 = dist2(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kRatio * (hi - lo);
            f2 = dist2(x2);
        }
    }
    float best = (lo + hi) * 0.5f;
    // The ends are candidates too: the minimum often sits at one of them.
    for (float t : {0.0f, 1.0f})
        if (dist2(t) < dist2(best)) best = t;
    onSegment = p0 + (p1 - p0) * best;
    onBox = ClampToBox(onSegment, e);
    return std::sqrt((onSegment - onBox).SqrMagnitude());
}

// Separating axis test: two boxes are apart exactly when their projections leave a gap on one of
// 15 axes, the three face normals of each box and the nine cross products of their edges. The
// first gap found ends the test.
bool BoxBox(const WorldShape& A, const WorldShape& B) {
    Vector3 au[3], bu[3];
    for (int i = 0; i < 3; ++i) {
        au[i] = A.rotation * Axis(i);
        bu[i] = B.rotation * Axis(i);
    }
    float ea[3] = {A.halfExtents.x, A.halfExtents.y, A.halfExtents.z};
    float eb[3] = {B.halfExtents.x, B.halfExtents.y, B.halfExtents.z};
    // Face axes use the exact terms, so boxes that only touch do not overlap;
    // the edge axes get a small margin against near-parallel edges.
    float R[3][3], FaceR[3][3], AbsR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // The cosine between axis i of A and axis j of B. It turns B's extents and the centre
            // offset into A's frame, so no cross product has to be built.
            R[i][j] = Vector3::Dot(au[i], bu[j]);
            FaceR[i][j] = std::fabs(R[i][j]);
            // For parallel edges the cross product is zero, and without the margin the edge test
            // would compare 0 >= 0 and report a gap between overlapping boxes.
            AbsR[i][j] = FaceR[i][j] + kTiny;
        }
    Vector3 tw = B.center - A.center;
    float t[3] = {Vector3::Dot(tw, au[0]), Vector3::Dot(tw, au[1]), Vector3::Dot(tw, au[2])};
    float ra, rb;
    for (int i = 0; i < 3; ++i) {
        ra = ea[i];
        rb = eb[0] * FaceR[i][0] + eb[1] * FaceR[i][1] + eb[2] * FaceR[i][2];
        // For aligned boxes of half extent 1 with centres 2 apart, this is 2 >= 2: they touch and
        // do not overlap.
        if (std::fabs(t[i]) >= ra + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        ra = ea[0] * FaceR[0][j] + ea[1] * FaceR[1][j] + ea[2] * FaceR[2][j];
        rb = eb[j];
        // The left side is the centre offset projected on B's axis j, put together from its
        // components in A's frame.
        if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) >= ra + rb) return false;
    }
    // The axis is A's edge i crossed with B's edge j, so extents along those two edges drop out.
    // It is not normalised; offset and radii carry the same scale factor, which leaves the
    // comparison valid.
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            ra = ea[i1] * AbsR[i2][j] + ea[i2] * AbsR[i1][j];
            rb = eb[j1] * AbsR[i][j2] + eb[j2] * AbsR[i][j1];
            if (std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) >= ra + rb) return false;
        }
    }
    return true;
}

// Sphere entry without the inside test (the caller made it).
bool RaySphere(Vector3 c, float r, const Ray& ray, float& distance, Vector3& normal) {
    // Solves t*t + 2*b*t + cc = 0, whose leading coefficient is 1 only for a direction of unit
    // length. From 5 units away, aimed at the centre of a sphere of radius 1: b = -5, cc = 24,
    // disc = 1, t = 4.
    Vector3 m = ray.origin - c;
    float b = Vector3::Dot(m, ray.direction);
    float cc = m.SqrMagnitude() - r * r;
    // Outside and heading away, so both roots would lie behind the origin.
    if (cc > 0 && b > 0) return false;
    float disc = b * b - cc;
    if (disc < 0) return false;
    float t = -b - std::sqrt(disc);
    // The entry lies behind the origin; the exit point is not offered as a hit.
    if (t < 0) return false;
    distance = t;
    // A zero radius has no surface direction to divide out, so the normal faces back along the
    // ray.
    normal = r > 0 ? (ray.GetPoint(t) - c) / r : -ray.direction;
    return true;
}

// `length` must be the length of v, which callers already have. A vector too short to give a
// direction yields up, so the result stays usable as a push direction.
Vector3 AwayFrom(Vector3 v, float length) { return length > kTiny ? v / length : Vector3::up(); }

}  // namespace

WorldShape WorldShape::Box(Vector3 center, Quaternion rotation, Vector3 halfExtents) {
    WorldShape s;
    s.kind = ShapeKind::Box;
    s.center = center;
    s.rotation = rotation;
    s.halfExtents = halfExtents;
    return s;
}

WorldShape WorldShape::Sphere(Vector3 center, float radius) {
    WorldShape s;
    s.kind = ShapeKind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

// The ends a and b are the centres of the end spheres, not the tips: the capsule reaches a further
// radius beyond each.
WorldShape WorldShape::Capsule(Vector3 a, Vector3 b, float radius) {
    WorldShape s;
    s.kind = ShapeKind::Capsule;
    s.center = (a + b) * 0.5f;
    s.a = a;
    s.b = b;
    s.radius = radius;
    return s;
}

Bounds WorldShape::bounds() const {
    switch (kind) {
        case ShapeKind::Sphere: return {center, {radius, radius, radius}};
        case ShapeKind::Capsule: {
            Bounds out = Bounds::FromMinMax(Vector3::Min(a, b), Vector3::Max(a, b));
            out.extents += Vector3{radius, radius, radius};
            return out;
        }
        case ShapeKind::Box: {
            Vector3 e;
            for (int i = 0; i < 3; ++i) {
                // Each box axis adds its absolute world components times its half extent. A cube
                // of half extent 1 turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 along
                // x.
                Vector3 axis = rotation * Axis(i);
                float h = Get(halfExtents, i);
                e += Vector3{std::fabs(axis.x), std::fabs(axis.y), std::fabs(axis.z)} * h;
            }
            return {center, e};
        }
    }
    return {center, {}};
}

namespace shapes {

Vector3 ClosestPointOnSegment(Vector3 a, Vector3 b, Vector3 p) {
    Vector3 ab = b - a;
    float len2 = ab.SqrMagnitude();
    // A segment of almost no length is treated as a point, which avoids dividing by zero below.
    if (len2 < 1e-12f) return a;
    float t = std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

void ClosestPointsOfSegments(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, float& s, float& t, Vector3& c1,
                             Vector3& c2) {
    // Finds the closest points of the two infinite lines, then clamps the parameters s and t to
    // 0..1. The branches for a and e near zero handle segments shrunk to a point, which would
    // otherwise divide by zero.
    Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = d1.SqrMagnitude(), e = d2.SqrMagnitude(), f = Vector3::Dot(d2, r);
    if (a <= 1e-12f && e <= 1e-12f) {
        s = t = 0;
    } else if (a <= 1e-12f) {
        s = 0;
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = Vector3::Dot(d1, r);
        if (e <= 1e-12f) {
            t = 0;
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = Vector3::Dot(d1, d2), denom = a * e - b * b;
            // Parallel segments make denom vanish; s = 0 is then a valid start, and the steps
            // below work out t from it and correct s if t has to be clamped.
            s = denom > 1e-12f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Clamping t moves the second point, so s is worked out again for that end. For
            // (0,0,0)-(4,0,0) against (3,1,0)-(3,3,0), t comes out as -0.5, becomes 0, and s = 12
            // / 16 = 0.75.
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

Vector3 ClosestPoint(const WorldShape& shape, Vector3 p) {
    switch (shape.kind) {
        case ShapeKind::Sphere: {
            Vector3 v = p - shape.center;
            float d = v.Magnitude();
            // Returning p early for inside points also keeps the division away from d = 0 when p
            // is the centre.
            return d <= shape.radius ? p : shape.center + v / d * shape.radius;
        }
        case ShapeKind::Capsule: {
            Vector3 s = ClosestPointOnSegment(shape.a, shape.b, p);
            Vector3 v = p - s;
            float d = v.Magnitude();
            return d <= shape.radius ? p : s + v / d * shape.radius;
        }
        case ShapeKind::Box: {
            Vector3 local = ClampToBox(ToBoxLocal(shape, p), shape.halfExtents);
            return shape.center + shape.rotation * local;
        }
    }
    return p;
}

bool Overlap(const WorldShape& s, const WorldShape& t) {
    // Putting the kinds in order leaves six pairings to handle instead of nine. It relies on the
    // order of the ShapeKind values; the swapped call is already in order, so it recurses once at
    // most.
    if (static_cast<int>(s.kind) > static_cast<int>(t.kind)) return Overlap(t, s);  // Box < Sphere < Capsule
    switch (s.kind) {
        case ShapeKind::Box:
            switch (t.kind) {
                case ShapeKind::Box: return BoxBox(s, t);
                case ShapeKind::Sphere: {
                    Vector3 local = ToBoxLocal(s, t.center);
                    // Needed for a sphere of radius 0: with its centre inside the box, the
                    // distance test below would compare 0 < 0 and miss it.
                    if (InsideBox(local, s.halfExtents)) return true;
                    return (local - ClampToBox(local, s.halfExtents)).SqrMagnitude() < t.radius * t.radius;
                }
                case ShapeKind::Capsule: {
                    Vector3 onSeg, onBox;
                    float d = SegmentBoxLocal(ToBoxLocal(s, t.a), ToBoxLocal(s, t.b), s.halfExtents, onSeg, onBox);
                    return d < t.radius || (d == 0 && InsideBox(onSeg, s.halfExtents));
                }
            }
            break;
        case ShapeKind::Sphere:
            if (t.kind == ShapeKind::Sphere) {
                float r = s.radius + t.radius;
                return (s.center - t.center).SqrMagnitude() < r * r;
            } else {
                // A sphere touches a capsule when its centre comes within both radii of the
                // capsule's inner segment.
                Vector3 c = ClosestPointOnSegment(t.a, t.b, s.center);
                float r = s.radius + t.radius;
                return (c - s.center).SqrMagnitude() < r * r;
            }
        case ShapeKind::Capsule: {
            float u, v;
            Vector3 c1, c2;
            ClosestPointsOfSegments(s.a, s.b, t.a, t.b, u, v, c1, c2);
            float r = s.radius + t.radius;
            return (c1 - c2).SqrMagnitude() < r * r;
        }
    }
    return false;
}

// The outputs are written only on a hit, so a caller's values survive a miss. A hit at exactly
// maxDistance counts.
bool Raycast(const WorldShape& shape, const Ray& ray, float maxDistance, float& distance, Vector3& normal) {
    float t = 0;
    Vector3 n;
    switch (shape.kind) {
        case ShapeKind::Sphere:
            if ((ray.origin - shape.center).SqrMagnitude() < shape.radius * shape.radius) return false;
            if (!RaySphere(shape.center, shape.radius, ray, t, n)) return false;
            break;
        case ShapeKind::Box: {
            Quaternion inv = Quaternion::Inverse(shape.rotation);
            Vector3 o = inv * (ray.origin - shape.center), d = inv * ray.direction, e = shape.halfExtents;
            if (InsideBox(o, e)) return false;
            // Starting at minus infinity lets the first slab that is not parallel to the ray set
            // the axis, even if its crossing lies behind the origin.
            float tmin = -std::numeric_limits<float>::infinity(), tmax = std::numeric_limits<float>::infinity();
            int axis = -1;
            float sign = 1;
            for (int i = 0; i < 3; ++i) {
                float oi = Get(o, i), di = Get(d, i), ei = Get(e, i);
                if (std::fabs(di) < 1e-12f) {
                    if (oi < -ei || oi > ei) return false;
                    continue;
                }
                // With e.x = 1, a ray from x = 5 towards -x gets t1 = 6 and t2 = 4; the swap makes
                // 4 the entry and turns the normal to +x.
                float t1 = (-ei - oi) / di, t2 = (ei - oi) / di;
                float faceSign = -1;  // entering through the -axis face
                if (t1 > t2) {
                    std::swap(t1, t2);
                    faceSign = 1;
                }
                // On an exact tie, where the ray enters through an edge or corner, the lower axis
                // keeps the normal.
                if (t1 > tmin) {
                    tmin = t1;
                    axis = i;
                    sign = faceSign;
                }
                tmax = std::min(tmax, t2);
                if (tmin > tmax) return false;
            }
            // No axis was set if the direction is zero; a negative tmin puts the entry behind the
            // origin.
            if (axis < 0 || tmin < 0) return false;
            t = tmin;
            n = shape.rotation * (Axis(axis) * sign);
            break;
        }
        case ShapeKind::Capsule: {
            const float r = shape.radius;
            if ((ray.origin - ClosestPointOnSegment(shape.a, shape.b, ray.origin)).SqrMagnitude() < r * r) return false;
            bool hit = false;
            float best = std::numeric_limits<float>::infinity();
            // The surface is made of two end spheres and a cylinder wall, and the nearest entry
            // wins. The half of an end sphere buried in the capsule cannot win, because a ray from
            // outside crosses the outer surface first.
            auto consider = [&](float tc, Vector3 nc) {
                if (tc < best) {
                    best = tc;
                    n = nc;
                    hit = true;
                }
            };
            float tc;
            Vector3 nc;
            if (RaySphere(shape.a, r, ray, tc, nc)) consider(tc, nc);
            if (RaySphere(shape.b, r, ray, tc, nc)) consider(tc, nc);
            Vector3 axisV = shape.b - shape.a;
            float len = axisV.Magnitude();
            if (len > kTiny) {
                Vector3 u = axisV / len;
                Vector3 m = ray.origin - shape.a;
                // Removing the parts along the axis leaves a ray against a circle. dd is generally
                // shorter than 1, so the full quadratic with A is needed here, unlike in
                // RaySphere.
                Vector3 md = m - u * Vector3::Dot(m, u);
                Vector3 dd = ray.direction - u * Vector3::Dot(ray.direction, u);
                float A = dd.SqrMagnitude(), B = 2 * Vector3::Dot(md, dd), C = md.SqrMagnitude() - r * r;
                float disc = B * B - 4 * A * C;
                // A near zero means the ray runs along the axis and can enter only through the end
                // spheres.
                if (A > 1e-12f && disc >= 0) {
                    float tcyl = (-B - std::sqrt(disc)) / (2 * A);
                    float along = Vector3::Dot(m + ray.direction * tcyl, u);
                    // The quadratic describes an endless cylinder; crossings beyond either end are
                    // left to the end spheres.
                    if (tcyl >= 0 && along >= 0 && along <= len) {
                        Vector3 p = ray.GetPoint(tcyl);
                        consider(tcyl, (p - (shape.a + u * along)) / r);
                    }
                }
            }
            if (!hit) return false;
            t = best;
            break;
        }
    }
    if (t > maxDistance) return false;
    distance = t;
    normal = n;
    return true;
}

// On true, `push` is the world-space move that brings the capsule to just touching `other`; on
// false it is left as it was.
bool Depenetrate(const WorldShape& capsule, const WorldShape& other, Vector3& push) {
    const float r = capsule.radius;
    switch (other.kind) {
        case ShapeKind::Sphere: {
            Vector3 s = ClosestPointOnSegment(capsule.a, capsule.b, other.center);
            Vector3 v = s - other.center;
            float d = v.Magnitude(), reach = r + other.radius;
            if (d >= reach) return false;
            // With a reach of 1.5 and a distance of 1.2 the push is 0.3 long. A sphere centred on
            // the capsule's segment gives no direction, so the capsule goes up.
            push = AwayFrom(v, d) * (reach - d);
            return true;
        }
        case ShapeKind::Capsule: {
            float u, w;
            Vector3 c1, c2;
            ClosestPointsOfSegments(capsule.a, capsule.b, other.a, other.b, u, w, c1, c2);
            Vector3 v = c1 - c2;
            float d = v.Magnitude(), reach = r + other.radius;
            if (d >= reach) return false;
            // Side by side: push sideways rather than up when the axes cross.
            Vector3 dir = d > kTiny ? v / d : Vector3::ProjectOnPlane(capsule.center - other.center, Vector3::up());
            // Centres directly above one another, or at the same place, leave nothing after the
            // projection, so a fixed sideways direction is used.
            if (dir.SqrMagnitude() < 1e-12f) dir = Vector3::right();
            push = dir.Normalized() * (reach - d);
            return true;
        }
        case ShapeKind::Box: {
            Vector3 p0 = ToBoxLocal(other, capsule.a), p1 = ToBoxLocal(other, capsule.b);
            Vector3 onSeg, onBox;
            float d = SegmentBoxLocal(p0, p1, other.halfExtents, onSeg, onBox);
            if (d >= r) return false;
            // The segment is still outside the box and only the radius reaches in, so the shortest
            // way out follows the line between the closest points.
            if (d > kTiny) {
                push = other.rotation * ((onSeg - onBox) / d * (r - d));
                return true;
            }
            // The inner segment reaches into the box: leave through the nearest face.
            float best = std::numeric_limits<float>::infinity();
            Vector3 localPush;
            for (int i = 0; i < 3; ++i) {
                float e = Get(other.halfExtents, i);
                float lo = std::min(Get(p0, i), Get(p1, i)), hi = std::max(Get(p0, i), Get(p1, i));
                // Moves the segment's lowest point a radius past the + face, or its highest a
                // radius past the - face. With e = 1, lo = 0.5, hi = 0.8 and r = 0.3, up is 0.8
                // and down is 2.1.
                float up = e - lo + r, down = hi + e + r;
                if (up < best) {
                    best = up;
                    localPush = Axis(i) * up;
                }
                if (down < best) {
                    best = down;
                    localPush = Axis(i) * -down;
                }
            }
            push = other.rotation * localPush;
            return true;
        }
    }
    return false;
}

}  // namespace shapes
}  // namespace engine
