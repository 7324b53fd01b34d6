#pragma once
// A sprite: a named picture with a tint and a native size. Headless it is a
// name the tests read; the desktop front end draws a tinted quad for it.

#include <string>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Sprite {
    std::string name;
    Color color = Color::white();
    Vector2 size{100, 100};
};

Asset<Sprite> MakeSprite(std::string name, Color color = Color::white());

}  // namespace engine
