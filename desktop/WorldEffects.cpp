/*
 * Adds the passing feedback to the world pass, in two ways. AddShadow and AddEffects queue items
 * into lists that Draw sorts out and draws later in the frame, so they have to run before its
 * DrawItems calls. DrawRibbons and DrawParticles build world-space triangles on the CPU and send
 * them at once through DrawStreamed, which refills one shared mesh. Puffs and sparks keep no state
 * of their own: their places are worked out afresh from a clock and Hash.
 */
#include "desktop/WorldPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "desktop/WorldPass.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace desktop {

using engine::Color;
using engine::Matrix4;
using engine::Quaternion;
using engine::Vector3;
using namespace detail;

namespace {

constexpr float kSparkSize = 0.12f;  // world units
constexpr int kSparksPerSystem = 14;
constexpr float kPuffSeconds = 0.6f;

// Mixes the bits of x and maps the low 24 to 0..1, both ends included. The same x gives the same
// value, which is what holds a spark to its course from frame to frame without storing it.
float Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return static_cast<float>(x & 0xffffff) / static_cast<float>(0xffffff);
}

}  // namespace

// Ground is height 0, or the object's own height when it is below that. At height 2 the lift is 2,
// so the radius shrinks to 0.76 of itself and the alpha to 0.38 * 0.7 = 0.266; at -1 the lift is 0
// and the shadow is full.
void WorldPainter::AddShadow(Vector3 at, float radius) {
    // Lower and fainter the higher the object is above the ground it stands on.
    const float ground = std::min(at.y, 0.0f);
    const float lift = std::clamp(at.y - ground, 0.0f, 4.0f);
    const float r = radius * (1 - lift * 0.12f);
    Matrix4 m = Matrix4::TRS({at.x, ground + 0.03f, at.z}, Quaternion::identity(), {r, 1, r});
    Vector3 p = PositionOf(m);
    // The depth is measured along the view axis, for ordering. Lit 0 keeps both light and haze off
    // the black.
    shadows_.push_back({softDisc_, m, Color{0, 0, 0, 0.38f * (1 - lift * 0.15f)}, Vector3::Dot(p - eye_, forward_), 0, 0});
}

void WorldPainter::AddEffects() {
    // Where enemies were defeated: a white flash of the enemy, then a ring of soft balls swelling and fading.
    for (auto it = effects_.begin(); it != effects_.end();) {
        if (it->kind == Effect::Kind::Flash) {
            // The struck enemy, white and swelling for a moment where it stood.
            float t = (now_ - it->start) / kFlashSeconds;
            // A negative t means the clock went back, so the effect is dropped too. erase already
            // gives the next entry, hence no ++it on this path.
            if (t > 1 || t < 0) {
                it = effects_.erase(it);
                continue;
            }
            // Scales about the enemy's position, up to 1.25 times. A bare scale would also push
            // the pieces away from the world origin.
            Matrix4 swell = Matrix4::Translate(it->at) * Matrix4::Scale(Vector3::one() * (1 + 0.25f * t)) *
                            Matrix4::Translate(it->at * -1.0f);
            // Slots left at 0, the arrays' initial value, hold no piece and are skipped.
            for (size_t i = 0; i < it->meshes.size(); ++i)
                if (it->meshes[i] > 0) Add(it->meshes[i], swell * it->pieces[i], Color::white(), 1, 1);
            ++it;
            continue;
        }
        float t = (now_ - it->start) / kPuffSeconds;
        if (t > 1 || t < 0) {
            it = effects_.erase(it);
            continue;
        }
        for (int i = 0; i < 9; ++i) {
            // Nine balls stand about 0.7 radians apart and the jitter stays within 0.5, so
            // neighbours never swap places.
            float a = 6.2831853f * static_cast<float>(i) / 9 + Hash(static_cast<uint32_t>(i)) * 0.5f;
            float r = 0.25f + 0.9f * t;
            Vector3 p = it->at + Vector3{std::cos(a) * r, 0.4f + 0.8f * t + 0.3f * Hash(static_cast<uint32_t>(i) + 9), std::sin(a) * r};
            float size = 0.35f + 0.4f * t;
            see_.push_back({sphere_, Matrix4::TRS(p, Quaternion::identity(), Vector3::one() * size),
                            Color{0.95f, 0.95f, 0.92f, 0.8f * (1 - t)}, Vector3::Dot(p - eye_, forward_), 1, 0});
        }
        ++it;
    }
}

void WorldPainter::DrawRibbons() {
    // Starts from the bat arcs gathered this frame. The clear makes sure the moved-from vector is
    // empty for the next one.
    std::vector<MeshVertex> strip = std::move(trails_);
    trails_.clear();
    auto ribbon = [&](Vector3 a, Vector3 b, float wa, float wb, Color ca, Color cb) {
        // Widened across the segment, square to the line of sight.
        Vector3 side = Vector3::Cross(b - a, ((a + b) * 0.5f - eye_)).Normalized();
        // A segment with no length, or one pointing straight at the eye, gives no usable cross
        // product. A unit vector has square length 1, so anything under 0.5 is such a case.
        if (side.SqrMagnitude() < 0.5f) side = cameraRight_;
        Vector3 n = (eye_ - a).Normalized();
        MeshVertex v0{a - side * (wa * 0.5f), n, ca}, v1{a + side * (wa * 0.5f), n, ca};
        MeshVertex v2{b + side * (wb * 0.5f), n, cb}, v3{b - side * (wb * 0.5f), n, cb};
        strip.insert(strip.end(), {v0, v1, v2, v0, v2, v3});
    };
    for (engine::LineRenderer* line : engine::Object::FindObjectsOfType<engine::LineRenderer>()) {
        if (!line->enabled() || line->positionCount() < 2) continue;
        Matrix4 toWorld = line->useWorldSpace ? Matrix4::identity() : WorldMatrix(line->transform());
        const auto& points = line->positions();
        const int count = static_cast<int>(points.size());
        // With fewer than two points the loop does not run, so count - 1 is never zero in the
        // divisions. Three points give shares 0 to 0.5, then 0.5 to 1.
        for (int i = 0; i + 1 < count; ++i) {
            Vector3 a = toWorld.MultiplyPoint3x4(points[static_cast<size_t>(i)]);
            Vector3 b = toWorld.MultiplyPoint3x4(points[static_cast<size_t>(i + 1)]);
            float ta = static_cast<float>(i) / static_cast<float>(count - 1);
            float tb = static_cast<float>(i + 1) / static_cast<float>(count - 1);
            ribbon(a, b, line->startWidth + (line->endWidth - line->startWidth) * ta,
                   line->startWidth + (line->endWidth - line->startWidth) * tb,
                   Color::Lerp(line->startColor, line->endColor, ta), Color::Lerp(line->startColor, line->endColor, tb));
        }
    }
    // The shots' trails: from the ball back along where it has been, thinning and fading.
    for (auto& [object, m] : memory_) {
        // Entries not drawn this frame may linger in memory_, and their trails must not show.
        if (m.seen != frame_ || m.trailCount < 2) continue;
        for (int i = 0; i + 1 < m.trailCount; ++i) {
            // Four points make three segments, so a full trail tapers to nothing. One with two
            // points goes from width 0.3 to 0.2 and ends there.
            float t0 = static_cast<float>(i) / 3.0f, t1 = static_cast<float>(i + 1) / 3.0f;
            ribbon(m.trail[static_cast<size_t>(i)], m.trail[static_cast<size_t>(i + 1)], 0.3f * (1 - t0), 0.3f * (1 - t1),
                   Color{1, 0.95f, 0.5f, 0.8f * (1 - t0)}, Color{1, 0.95f, 0.5f, 0.8f * (1 - t1)});
        }
    }
    DrawStreamed(strip);
}

void WorldPainter::DrawParticles() {
    std::vector<MeshVertex> sparks;
    uint32_t system = 0;
    for (engine::ParticleSystem* ps : engine::Object::FindObjectsOfType<engine::ParticleSystem>()) {
        // Counted before the skips, so a system that is found but not playing does not shift the
        // seeds of those after it.
        ++system;
        if (!ps->enabled() || !ps->isPlaying()) continue;
        const std::string& name = ps->object().name;
        if (name == "Trail") continue;  // a shot's trail is drawn with the shot
        const bool blood = Has(name, "blood");
        const bool confetti = Has(name, "customization");
        Vector3 origin = ps->transform().position();
        float cycle = ps->duration > 0.05f ? ps->duration : 0.05f;
        const int count = blood ? 18 : kSparksPerSystem;
        for (int i = 0; i < count; ++i) {
            // Each spark flies out along its own direction and starts over every cycle, staggered.
            uint32_t seed = system * 131u + static_cast<uint32_t>(i) * 7919u;
            // With realNow_ 2.5, a cycle of 1 and a hash of 0.7 the sum is 3.2 and the phase 0.2.
            // This runs on the real time given to Draw, not on the engine's clock.
            float phase = std::fmod(realNow_ / cycle + Hash(seed), 1.0f);
            // The upward part is never negative, so sparks set out level or rising.
            Vector3 dir{Hash(seed + 1) * 2 - 1, Hash(seed + 2) * 1.2f, Hash(seed + 3) * 2 - 1};
            Vector3 p = origin + dir.Normalized() * (phase * 0.9f);
            if (blood) p.y -= 1.6f * phase * phase;  // drops fall as they fly
            Color c = ps->startColor;
            if (blood) c = Color{0.75f, 0.05f, 0.08f, 1};
            if (confetti) {
                const Color hues[] = {{1, 0.4f, 0.4f, 1}, {1, 0.85f, 0.3f, 1}, {0.4f, 0.8f, 1, 1}, {0.6f, 1, 0.5f, 1}};
                c = hues[i % 4];
            }
            // Replaces the alpha of the start colour: 1 at birth, down to 0.4.
            c.a = 1 - phase * 0.6f;
            // Half the side of the square, since the corners lie at p plus and minus it.
            float s = kSparkSize * (blood ? 0.8f : 1.0f) * (1 - phase * 0.7f);
            Vector3 r = cameraRight_ * s, u = cameraUp_ * s, n = (eye_ - p).Normalized();
            sparks.insert(sparks.end(), {MeshVertex{p - r - u, n, c}, MeshVertex{p - r + u, n, c}, MeshVertex{p + r + u, n, c},
                                         MeshVertex{p - r - u, n, c}, MeshVertex{p + r + u, n, c}, MeshVertex{p + r - u, n, c}});
        }
    }
    DrawStreamed(sparks);
}

// Each call replaces the buffer's contents and draws before returning, so ribbons and sparks can
// share the mesh. Blending and depth state are the caller's to set.
void WorldPainter::DrawStreamed(const std::vector<MeshVertex>& vertices) {
    if (vertices.empty()) return;
    Mesh& mesh = meshes_[static_cast<size_t>(ribbon_)];
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    // The mesh has no indices, so the count is of vertices: 14 sparks of 6 make 84 vertices and 28
    // triangles.
    mesh.count = static_cast<GLsizei>(vertices.size());
    mesh.triangles = mesh.count / 3;
    // The vertices are already placed and coloured, so an identity matrix, white and lit 0 leave
    // them as they are.
    std::vector<Item> one{{ribbon_, Matrix4::identity(), Color::white(), 0, 0, 0}};
    DrawItems(one, false);
}

}  // namespace desktop
