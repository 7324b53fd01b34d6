#pragma once
// The primitive shapes as triangle meshes, in the sizes the scenes build
// with: a unit cube, a sphere of diameter 1, a capsule and a cylinder of
// diameter 1 and height 2 along y, a 10 x 10 plane facing up, a unit quad in
// x/y facing -z, and a cone of diameter 1 and height 1 (tip up), all centred
// on the origin except the plane, which lies at y = 0.

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace desktop {

struct MeshVertex {
    engine::Vector3 position;
    engine::Vector3 normal;  // unit length, pointing out of the shape
    engine::Color color = engine::Color::white();  // multiplies the drawn colour
};

struct MeshData {
    // Three vertices a triangle, wound clockwise seen from outside (the
    // front face in a left-handed world seen through our projection).
    std::vector<MeshVertex> vertices;
    bool twoSided = false;  // flat shapes show from behind too
};

// The mesh of a shape; empty for PrimitiveShape::None.
MeshData BuildMesh(engine::PrimitiveShape shape);
// The same with `segments` around the axis of the round shapes (models use coarser ones).
MeshData BuildMesh(engine::PrimitiveShape shape, int segments);

}  // namespace desktop
