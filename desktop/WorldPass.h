#pragma once
// What the files of the world pass (WorldPainter.cpp and the World*.cpp beside it) share:
// small helpers on names, colours and placements, and the length of a struck enemy's flash.
// For those files only.

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace desktop::detail {

inline constexpr float kFlashSeconds = 0.15f;  // a struck enemy's white flash, and a defeated one's

inline bool StartsWith(const std::string& s, std::string_view p) { return s.compare(0, p.size(), p) == 0; }
inline bool Has(const std::string& s, std::string_view p) { return s.find(p) != std::string::npos; }
inline float Luminance(engine::Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }
// A colour as the key of the meshes built in it ("255,128,0").
inline std::string ColourKey(engine::Color c) {
    auto b = [](float v) { return std::to_string(static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255))); };
    return b(c.r) + "," + b(c.g) + "," + b(c.b);
}

// A yaw turn about the up axis that faces `from` towards `to` on the ground plane.
inline engine::Quaternion YawTowards(engine::Vector3 from, engine::Vector3 to) {
    engine::Vector3 d{to.x - from.x, 0, to.z - from.z};
    if (d.SqrMagnitude() < 1e-6f) return engine::Quaternion::identity();
    return engine::Quaternion::LookRotation(d.Normalized(), engine::Vector3::up());
}

inline engine::Vector3 PositionOf(const engine::Matrix4& m) { return {m(0, 3), m(1, 3), m(2, 3)}; }

}  // namespace desktop::detail
