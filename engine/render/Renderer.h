#pragma once
// Rendering stand-in: what a model looks like, as state that tests read and
// the desktop front end draws.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

enum class PrimitiveShape { None, Cube, Sphere, Capsule, Cylinder, Plane, Quad, Cone };

struct Material {
    std::string name;
    Color color = Color::white();
};

class Renderer : public Component {
public:
    PrimitiveShape shape = PrimitiveShape::Cube;
    Color color = Color::white();
    std::vector<Material> materials;  // material slots (skins swap these)
};

}  // namespace engine
