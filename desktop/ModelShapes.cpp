/*
 * Joins coloured copies of the unit shapes into one growing mesh. Put, Rod and Spike work out a
 * placement matrix, fetch the shape from the cache in Unit and hand both to AppendMesh, which
 * transforms the vertices and adds them at the end; Tube is a chain of Rod and Put calls. The
 * cache is the only state kept between calls.
 */
#include "desktop/ModelShapes.h"

#include <algorithm>
#include <map>
#include <utility>

#include "desktop/Models.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Quaternion.h"

namespace desktop {

using engine::Color;
using engine::Matrix4;
using engine::PrimitiveShape;
using engine::Quaternion;
using engine::Vector3;

// Normals go through the inverse transpose, so they stay square to the surface under uneven
// scaling. `part` must not be `into` itself: the loop would chase a list that grows as fast as it
// is read.
void AppendMesh(MeshData& into, const MeshData& part, const Matrix4& placement, Color color) {
    Matrix4 normals = placement.Inverse().Transpose();
    into.vertices.reserve(into.vertices.size() + part.vertices.size());
    // A mirroring placement turns the winding round: swap two corners of every triangle.
    Vector3 x = placement.MultiplyVector({1, 0, 0}), y = placement.MultiplyVector({0, 1, 0}),
            z = placement.MultiplyVector({0, 0, 1});
    bool mirrored = Vector3::Dot(Vector3::Cross(x, y), z) < 0;
    for (size_t i = 0; i + 2 < part.vertices.size(); i += 3) {
        MeshVertex tri[3];
        for (int k = 0; k < 3; ++k) {
            const MeshVertex& v = part.vertices[i + static_cast<size_t>(k)];
            Vector3 n = normals.MultiplyVector(v.normal);
            float len = n.Magnitude();
            tri[k] = {placement.MultiplyPoint3x4(v.position), len > 1e-8f ? n * (1 / len) : v.normal,
                      Color{v.color.r * color.r, v.color.g * color.g, v.color.b * color.b, v.color.a * color.a}};
        }
        if (mirrored) std::swap(tri[1], tri[2]);
        into.vertices.insert(into.vertices.end(), {tri[0], tri[1], tri[2]});
    }
    into.twoSided = into.twoSided || part.twoSided;
}

namespace detail {
namespace {

// The unit primitives the models are put together from, built once.
const MeshData& Unit(PrimitiveShape shape, int segments = kRound) {
    // Inserting into a std::map leaves its other elements in place, so references handed out
    // earlier stay valid.
    static std::map<std::pair<int, int>, MeshData> built;
    auto key = std::make_pair(static_cast<int>(shape), segments);
    auto it = built.find(key);
    if (it == built.end()) it = built.emplace(key, BuildMesh(shape, segments)).first;
    return it->second;
}

}  // namespace

void Put(MeshData& m, PrimitiveShape shape, Vector3 at, Vector3 size, Color color, Vector3 euler, int segments) {
    AppendMesh(m, Unit(shape, segments), Matrix4::TRS(at, Quaternion::Euler(euler), size), color);
}

void Rod(MeshData& m, Vector3 a, Vector3 b, float radius, Color color, int segments) {
    Vector3 d = b - a;
    float length = d.Magnitude();
    if (length < 1e-5f) return;
    Quaternion turn = Quaternion::FromToRotation(Vector3::up(), d * (1 / length));
    // The unit cylinder is 2 high and 1 wide, hence half the length but twice the radius.
    AppendMesh(m, Unit(PrimitiveShape::Cylinder, segments),
               Matrix4::TRS((a + b) * 0.5f, turn, {radius * 2, length * 0.5f, radius * 2}), color);
}

void Spike(MeshData& m, Vector3 base, Vector3 tip, float radius, Color color, int segments) {
    Vector3 d = tip - base;
    float length = d.Magnitude();
    if (length < 1e-5f) return;
    Quaternion turn = Quaternion::FromToRotation(Vector3::up(), d * (1 / length));
    // The unit cone is only 1 high, so the length is used whole.
    AppendMesh(m, Unit(PrimitiveShape::Cone, segments),
               Matrix4::TRS((base + tip) * 0.5f, turn, {radius * 2, length, radius * 2}), color);
}

void Tube(MeshData& m, std::initializer_list<Vector3> points, float radius, Color color, Color tip) {
    const Vector3* prev = nullptr;
    size_t i = 0, n = points.size();
    for (const Vector3& p : points) {
        // The tip colour covers the last rod and the last ball. A single point gives just a ball
        // in that colour.
        bool last = ++i == n;
        if (prev) Rod(m, *prev, p, radius, last ? tip : color, 6);
        Put(m, PrimitiveShape::Sphere, p, Vector3::one() * radius * 2.05f, last ? tip : color, {}, 6);
        prev = &p;
    }
}

}  // namespace detail
}  // namespace desktop
