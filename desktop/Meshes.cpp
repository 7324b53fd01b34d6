/*
 * Builds the basic solids and flat shapes as plain triangle lists. BuildMesh first stores the
 * wanted roundness in two shared counters and then calls the builder of the shape; Revolve and
 * Disc read those counters, so that order matters and two builds must not overlap. Round shapes
 * are profiles swept about y by Revolve, with Disc closing the open ends. The triangles all go
 * through Triangle, which settles their winding, so the builders may pass corners in either
 * direction.
 */
#include "desktop/Meshes.h"

#include <cmath>
#include <functional>

namespace desktop {
namespace {

using engine::Vector3;

constexpr float kPi = 3.14159265358979f;
int segmentsAround = 24;  // around the y axis, for the shape being built
int ringsPoleToPole = 12;     // pole to pole of a sphere

// Adds a triangle, turning it so that it winds clockwise seen from the side
// its normals point to.
void Triangle(MeshData& mesh, MeshVertex a, MeshVertex b, MeshVertex c) {
    // The cross product of two edges tells which way the corners run. For the horizontal Flat, the
    // corners (-h,0,-h), (h,0,-h), (h,0,h) give a y of -4h², against the normal (0,1,0), so b and
    // c change places.
    Vector3 face = Vector3::Cross(b.position - a.position, c.position - a.position);
    Vector3 outward = a.normal + b.normal + c.normal;
    if (Vector3::Dot(face, outward) < 0) std::swap(b, c);  // clockwise on screen: the face normal points out
    mesh.vertices.insert(mesh.vertices.end(), {a, b, c});
}

// The corners must follow the outline, because the square is cut along the line from a to c.
void Quad(MeshData& mesh, MeshVertex a, MeshVertex b, MeshVertex c, MeshVertex d) {
    Triangle(mesh, a, b, c);
    Triangle(mesh, a, c, d);
}

// A surface of revolution around y: `profile(t)` gives (radius, y) and the
// profile normal (radial, y) for t from 0 (bottom) to 1 (top).
struct ProfilePoint {
    float radius, y, normalRadial, normalY;
};
void Revolve(MeshData& mesh, int steps, const std::function<ProfilePoint(float)>& profile) {
    auto at = [](const ProfilePoint& p, float angle) {
        float c = std::cos(angle), s = std::sin(angle);
        Vector3 n{p.normalRadial * c, p.normalY, p.normalRadial * s};
        // Normalizing here lets a profile give its normal at any length, as Cone does with (1,
        // 0.5).
        return MeshVertex{{p.radius * c, p.y, p.radius * s}, n.Normalized()};
    };
    for (int i = 0; i < steps; ++i) {
        ProfilePoint low = profile(static_cast<float>(i) / steps);
        ProfilePoint high = profile(static_cast<float>(i + 1) / steps);
        for (int k = 0; k < segmentsAround; ++k) {
            float a0 = 2 * kPi * k / segmentsAround, a1 = 2 * kPi * (k + 1) / segmentsAround;
            MeshVertex v00 = at(low, a0), v01 = at(low, a1), v10 = at(high, a0), v11 = at(high, a1);
            // Where a ring shrinks to a point, two corners of one triangle coincide and it has no
            // area, so it is left out. A sphere of 24 segments and 12 rings thus has 576 - 48 =
            // 528 triangles. The limit is above zero because the cosine at a pole comes out tiny
            // rather than exactly 0.
            if (low.radius > 1e-6f) Triangle(mesh, v00, v01, v11);
            if (high.radius > 1e-6f) Triangle(mesh, v00, v11, v10);
        }
    }
}

void Disc(MeshData& mesh, float y, float radius, float facing) {
    MeshVertex centre{{0, y, 0}, {0, facing, 0}};
    for (int k = 0; k < segmentsAround; ++k) {
        float a0 = 2 * kPi * k / segmentsAround, a1 = 2 * kPi * (k + 1) / segmentsAround;
        Triangle(mesh, centre, {{radius * std::cos(a0), y, radius * std::sin(a0)}, {0, facing, 0}},
                 {{radius * std::cos(a1), y, radius * std::sin(a1)}, {0, facing, 0}});
    }
}

ProfilePoint SpherePoint(float t, float radius, float centreY) {
    float polar = kPi * (t - 0.5f);  // -pi/2 at the bottom
    return {radius * std::cos(polar), centreY + radius * std::sin(polar), std::cos(polar), std::sin(polar)};
}

MeshData Cube() {
    MeshData mesh;
    const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            Vector3 n = axes[axis] * side;
            // Taking the next two axes in turn gives the two directions that span the face.
            Vector3 u = axes[(axis + 1) % 3] * 0.5f, v = axes[(axis + 2) % 3] * 0.5f;
            Vector3 c = n * 0.5f;
            Quad(mesh, {c - u - v, n}, {c + u - v, n}, {c + u + v, n}, {c - u + v, n});
        }
    }
    return mesh;
}

MeshData Sphere() {
    MeshData mesh;
    Revolve(mesh, ringsPoleToPole, [](float t) { return SpherePoint(t, 0.5f, 0); });
    return mesh;
}

MeshData Capsule() {
    MeshData mesh;
    // Bottom half-sphere, the straight side, top half-sphere.
    Revolve(mesh, ringsPoleToPole / 2, [](float t) { return SpherePoint(t * 0.5f, 0.5f, -0.5f); });
    // The side runs from y = -0.5 to 0.5, exactly where the half-spheres end, so the outline meets
    // without a gap.
    Revolve(mesh, 1, [](float t) { return ProfilePoint{0.5f, -0.5f + t, 1, 0}; });
    Revolve(mesh, ringsPoleToPole / 2, [](float t) { return SpherePoint(0.5f + t * 0.5f, 0.5f, 0.5f); });
    return mesh;
}

MeshData Cylinder() {
    MeshData mesh;
    Revolve(mesh, 1, [](float t) { return ProfilePoint{0.5f, -1 + 2 * t, 1, 0}; });
    Disc(mesh, -1, 0.5f, -1);
    Disc(mesh, 1, 0.5f, 1);
    return mesh;
}

// The side moves in by 0.5 while it climbs 1, a direction of (-0.5, 1). The normal (1, 0.5) is
// square to it, since -0.5 + 0.5 = 0.
MeshData Cone() {
    MeshData mesh;
    // The side's normal leans up by the slope: radius 0.5 over height 1.
    Revolve(mesh, 1, [](float t) { return ProfilePoint{0.5f * (1 - t), -0.5f + t, 1, 0.5f}; });
    Disc(mesh, -0.5f, 0.5f, -1);
    return mesh;
}

MeshData Flat(float half, bool horizontal) {
    MeshData mesh;
    mesh.twoSided = true;
    if (horizontal) {
        Vector3 n{0, 1, 0};
        Quad(mesh, {{-half, 0, -half}, n}, {{half, 0, -half}, n}, {{half, 0, half}, n}, {{-half, 0, half}, n});
    } else {
        Vector3 n{0, 0, -1};
        Quad(mesh, {{-half, -half, 0}, n}, {{half, -half, 0}, n}, {{half, half, 0}, n}, {{-half, half, 0}, n});
    }
    return mesh;
}

}  // namespace

MeshData BuildMesh(engine::PrimitiveShape shape) { return BuildMesh(shape, 24); }

MeshData BuildMesh(engine::PrimitiveShape shape, int segments) {
    using engine::PrimitiveShape;
    // Fewer than three segments enclose no volume. Rings stay at two or more so that Capsule,
    // which halves them, still gets one for each end; 10 segments give 5 rings and 2 per capsule
    // end.
    segmentsAround = segments < 3 ? 3 : segments;
    ringsPoleToPole = segmentsAround / 2 < 2 ? 2 : segmentsAround / 2;
    switch (shape) {
        case PrimitiveShape::None: return {};
        case PrimitiveShape::Cube: return Cube();
        case PrimitiveShape::Sphere: return Sphere();
        case PrimitiveShape::Capsule: return Capsule();
        case PrimitiveShape::Cylinder: return Cylinder();
        case PrimitiveShape::Plane: return Flat(5, true);
        case PrimitiveShape::Quad: return Flat(0.5f, false);
        case PrimitiveShape::Cone: return Cone();
    }
    return {};
}

}  // namespace desktop
