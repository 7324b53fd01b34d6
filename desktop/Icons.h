#pragma once
// Pictures drawn from a sprite's name: no image files ship with the game, so
// each sprite is a simple shape, chosen by the words in its name ("coin",
// "seed", "icon_Zorblin", "tomato", ...) and coloured by its tints. Names the
// table does not know get a shape and a hue of their own from the name, so
// different items still look different.

#include <string_view>

#include "engine/math/Color.h"

namespace desktop {

// Shapes the 2D painter draws (the fragment shader switches on these values).
enum class Shape {
    Panel = 0,  // a rounded rectangle filling the rect
    Text = 1,   // a glyph texture
    Circle, Coin, Diamond, Play, Star, Heart, Seed, Plus, Ring, Face, Lock, Leaf,
    Bar,        // a square-cornered rectangle (health bars)
    Carrot,     // a triangle pointing down
};

struct Icon {
    Shape shape = Shape::Circle;
    engine::Color color;   // the body
    engine::Color detail;  // eyes, the coin's rim, the lock's keyhole
};

// The icon of a sprite. `tint` is the image colour times the sprite colour;
// plain white means the sprite names no colour, so the name picks one.
Icon IconFor(std::string_view spriteName, engine::Color tint);

}  // namespace desktop
