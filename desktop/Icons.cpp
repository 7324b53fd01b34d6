/*
 * Turns a sprite's name and tint into a shape with two colours. IconFor first derives a shape and
 * a hue from a hash of the lower-cased name, then lets the first matching word of a table replace
 * both. The tint has the last say on colour unless it is plain white. The result depends on
 * nothing but the two arguments, so a sprite looks the same in each run.
 */
#include "desktop/Icons.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>

namespace desktop {
namespace {

using engine::Color;

// word must be written in lower case, since it is searched for in a lower-cased name.
struct Known {
    const char* word;
    Shape shape;
    Color color;  // used when the tint is plain white
};

// First match wins, so the more specific words come first.
const std::array kKnown = {
    // Backgrounds stretch over their rect.
    Known{"background", Shape::Panel, Color::FromBytes(60, 70, 90)},
    Known{"panel", Shape::Panel, Color::FromBytes(60, 70, 90)},
    Known{"frame", Shape::Panel, Color::FromBytes(60, 70, 90)},
    Known{"button", Shape::Panel, Color::FromBytes(70, 120, 200)},
    Known{"fill", Shape::Bar, Color::FromBytes(220, 60, 50)},
    Known{"bar", Shape::Bar, Color::FromBytes(40, 40, 40)},
    Known{"coin", Shape::Coin, Color::FromBytes(250, 200, 40)},
    Known{"gem", Shape::Diamond, Color::FromBytes(90, 200, 250)},
    Known{"diamond", Shape::Diamond, Color::FromBytes(90, 200, 250)},
    Known{"heart", Shape::Heart, Color::FromBytes(230, 60, 80)},
    Known{"star", Shape::Star, Color::FromBytes(255, 215, 60)},
    Known{"video", Shape::Play, Color::FromBytes(240, 90, 60)},
    Known{"play", Shape::Play, Color::FromBytes(90, 200, 90)},
    Known{"lock", Shape::Lock, Color::FromBytes(150, 150, 160)},
    Known{"seed", Shape::Seed, Color::FromBytes(200, 160, 90)},
    Known{"carrot", Shape::Carrot, Color::FromBytes(250, 130, 30)},
    Known{"tomato", Shape::Circle, Color::FromBytes(230, 40, 30)},
    Known{"pumpkin", Shape::Circle, Color::FromBytes(250, 150, 20)},
    Known{"brinjal", Shape::Seed, Color::FromBytes(110, 30, 130)},
    Known{"tree", Shape::Leaf, Color::FromBytes(50, 140, 40)},
    Known{"leaf", Shape::Leaf, Color::FromBytes(60, 160, 50)},
    Known{"plant", Shape::Leaf, Color::FromBytes(60, 160, 50)},
    Known{"sapling", Shape::Leaf, Color::FromBytes(90, 180, 60)},
    Known{"icon_", Shape::Face, Color::FromBytes(120, 190, 90)},  // captured enemies
    Known{"enemy", Shape::Face, Color::FromBytes(120, 190, 90)},
    Known{"cat", Shape::Face, Color::FromBytes(240, 170, 80)},
    Known{"plus", Shape::Plus, Color::FromBytes(80, 200, 90)},
    Known{"add", Shape::Plus, Color::FromBytes(80, 200, 90)},
    Known{"gift", Shape::Star, Color::FromBytes(240, 110, 200)},
    Known{"reward", Shape::Star, Color::FromBytes(240, 110, 200)},
};

// Shapes for names the table does not know.
const std::array kSpare = {Shape::Circle, Shape::Diamond, Shape::Star, Shape::Leaf, Shape::Seed, Shape::Ring};

uint32_t NameHash(std::string_view name) {
    uint32_t h = 2166136261u;  // FNV-1a
    // The multiplication is meant to wrap at 32 bits. The cast keeps characters above 127 from
    // being sign-extended where char is signed.
    for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

Color FromHue(float hue) {
    // A bright, not too saturated colour around the wheel.
    auto channel = [hue](float offset) {
        // hue runs from 0 up to 1. At 0 the three k values are 5, 3 and 1, which gives (0.35, 0.9,
        // 0.9), a cyan; at 0.5 the result is red.
        float k = std::fmod(hue * 6 + offset, 6.0f);
        float v = std::clamp(std::min(k, 4 - k), 0.0f, 1.0f);
        return 0.35f + 0.55f * v;
    };
    return {channel(5), channel(3), channel(1), 1};
}

Color Darker(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Alpha is not looked at, so a faded white sprite still takes its colour from the name.
bool IsPlainWhite(Color c) { return c.r > 0.99f && c.g > 0.99f && c.b > 0.99f; }

}  // namespace

Icon IconFor(std::string_view spriteName, Color tint) {
    std::string lower(spriteName);
    // tolower is undefined for negative values, hence the unsigned char parameter.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const uint32_t h = NameHash(lower);
    Icon icon;
    // The remainder picks the hue and the quotient the shape, so the two vary separately. A hash
    // of 1000 gives hue 280/360 and spare shape 2, the star.
    Color named = FromHue(static_cast<float>(h % 360) / 360.0f);
    icon.shape = kSpare[(h / 360) % kSpare.size()];
    // The table's order decides, not the place in the name: "carrot_seed" is a seed, because that
    // row comes before the carrot's. A word also matches inside a longer one.
    for (const Known& k : kKnown) {
        if (lower.find(k.word) != std::string::npos) {
            icon.shape = k.shape;
            named = k.color;
            break;
        }
    }
    // The tint's alpha is kept in both cases, so fading an image fades its icon.
    icon.color = IsPlainWhite(tint) ? Color{named.r, named.g, named.b, tint.a} : tint;
    icon.detail = icon.shape == Shape::Face ? Color{0.1f, 0.1f, 0.12f, icon.color.a} : Darker(icon.color, 0.6f);
    return icon;
}

}  // namespace desktop
