#pragma once
// What the model builders (CatModel.cpp, EnemyModels.cpp, PlantModels.cpp, PropModels.cpp) put
// their models together from: the unit primitives placed, sized and coloured, and the colours
// they share. For the builders only; the painter sees Models.h.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "desktop/Meshes.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace desktop::detail {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr int kRound = 10;  // segments of the models' round parts

// --- the shared colours
inline constexpr engine::Color kPink = engine::Color::FromBytes(240, 140, 160);
inline constexpr engine::Color kWhite = engine::Color::FromBytes(248, 246, 240);
inline constexpr engine::Color kInk = engine::Color::FromBytes(25, 22, 28);
inline constexpr engine::Color kWood = engine::Color::FromBytes(150, 100, 55);
inline constexpr engine::Color kLeaf = engine::Color::FromBytes(70, 160, 55);
inline constexpr engine::Color kDarkLeaf = engine::Color::FromBytes(45, 115, 40);
inline constexpr engine::Color kSoil = engine::Color::FromBytes(105, 68, 38);

inline engine::Color Shade(engine::Color c, float k) {
    return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a};
}
inline engine::Color Mix(engine::Color a, engine::Color b, float t) { return engine::Color::Lerp(a, b, t); }

// A spread of the bits of x, as a value in [0, 1]: the same x gives the same value every run.
inline float Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return static_cast<float>(x & 0xffffff) / static_cast<float>(0xffffff);
}

inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// --- placing the unit primitives
// A shape at `at`, sized `size` (the extent of the unit shape times it), turned by `euler` degrees.
void Put(MeshData& m, engine::PrimitiveShape shape, engine::Vector3 at, engine::Vector3 size, engine::Color color,
         engine::Vector3 euler = {}, int segments = kRound);
// A round rod from a to b (a cylinder of the unit shape: diameter 1, height 2).
void Rod(MeshData& m, engine::Vector3 a, engine::Vector3 b, float radius, engine::Color color, int segments = 8);
// A cone from its base centre `base` to its tip `tip`.
void Spike(MeshData& m, engine::Vector3 base, engine::Vector3 tip, float radius, engine::Color color, int segments = 8);
// A tube through points, with a ball at every bend so it reads as one curve.
void Tube(MeshData& m, std::initializer_list<engine::Vector3> points, float radius, engine::Color color,
          engine::Color tip);

}  // namespace desktop::detail
