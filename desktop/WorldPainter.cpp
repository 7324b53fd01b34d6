#include "desktop/WorldPainter.h"

#include <cmath>

#include "desktop/Meshes.h"
#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"

// The scene's lights and environment, once the engine has them.
#if __has_include("engine/render/Lighting.h")
#include "engine/render/Lighting.h"
#define GARDEN_HAS_LIGHTING 1
#else
#define GARDEN_HAS_LIGHTING 0
#endif

namespace desktop {
namespace {

using engine::Color;
using engine::Matrix4;
using engine::Vector3;

const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat4 uNormal;
out vec3 vNormal;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(uNormal) * aNormal;
    gl_Position = uViewProj * world;
}
)";

// Half-Lambert sun over an ambient level, and a light haze towards the sky colour far away.
const char* kFragmentShader = R"(
precision mediump float;
in vec3 vNormal;
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uSunDir;
uniform vec3 uSun;
uniform vec3 uAmbient;
uniform float uLit;
uniform vec3 uFog;
uniform vec3 uEye;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float d = max(dot(n, -uSunDir), 0.0);
    vec3 light = uAmbient + uSun * d;
    vec3 color = mix(uColor.rgb, uColor.rgb * light, uLit);
    float haze = clamp((distance(vWorld, uEye) - 40.0) / 160.0, 0.0, 0.6);
    fragColor = vec4(mix(color, uFog, haze * uLit), uColor.a);
}
)";

constexpr float kSparkSize = 0.12f;  // world units
constexpr int kSparksPerSystem = 14;


float Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return static_cast<float>(x & 0xffffff) / static_cast<float>(0xffffff);
}

}  // namespace

bool WorldPainter::Init(std::string& error) {
    program_ = BuildProgram(kVertexShader, kFragmentShader, error);
    if (!program_) return false;
    uViewProj_ = glGetUniformLocation(program_, "uViewProj");
    uModel_ = glGetUniformLocation(program_, "uModel");
    uNormal_ = glGetUniformLocation(program_, "uNormal");
    uColor_ = glGetUniformLocation(program_, "uColor");
    uSunDir_ = glGetUniformLocation(program_, "uSunDir");
    uSun_ = glGetUniformLocation(program_, "uSun");
    uAmbient_ = glGetUniformLocation(program_, "uAmbient");
    uLit_ = glGetUniformLocation(program_, "uLit");
    uFog_ = glGetUniformLocation(program_, "uFog");
    uEye_ = glGetUniformLocation(program_, "uEye");

    auto upload = [](Mesh& mesh, const MeshData* data) {
        glGenVertexArrays(1, &mesh.vao);
        glGenBuffers(1, &mesh.vbo);
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
        if (data) {
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data->vertices.size() * sizeof(MeshVertex)),
                         data->vertices.data(), GL_STATIC_DRAW);
            mesh.count = static_cast<GLsizei>(data->vertices.size());
            mesh.twoSided = data->twoSided;
        }
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(sizeof(Vector3)));
    };
    for (size_t i = 0; i < meshes_.size(); ++i) {
        MeshData data = BuildMesh(static_cast<engine::PrimitiveShape>(i));
        upload(meshes_[i], &data);
    }
    upload(ribbon_, nullptr);
    ribbon_.twoSided = true;
    glBindVertexArray(0);
    return true;
}

void WorldPainter::Shutdown() {
    for (Mesh* mesh : {&ribbon_}) {
        glDeleteBuffers(1, &mesh->vbo);
        glDeleteVertexArrays(1, &mesh->vao);
    }
    for (Mesh& mesh : meshes_) {
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteVertexArrays(1, &mesh.vao);
    }
    meshes_ = {};
    ribbon_ = {};
    if (program_) glDeleteProgram(program_);
    program_ = 0;
}

// --- the frame

void WorldPainter::Draw(int width, int height, double realTime) {
    width_ = width;
    height_ = height;
    ReadLook();
    glViewport(0, 0, width, height);
    glClearColor(look_.sky.r, look_.sky.g, look_.sky.b, 1);
    glClearDepth(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SetUpCamera(width, height);
    drawnRenderers_ = 0;
    if (!hasCamera_) return;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glFrontFace(GL_CW);
    glUseProgram(program_);
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, viewProj_.m);
    Vector3 sunDir = look_.sunDirection.Normalized();
    glUniform3f(uSunDir_, sunDir.x, sunDir.y, sunDir.z);
    float sun = 0.75f * look_.sunIntensity;
    glUniform3f(uSun_, look_.sun.r * sun, look_.sun.g * sun, look_.sun.b * sun);
    // The ambient light takes the sky's tint.
    float ambient = 0.45f * look_.ambient;
    glUniform3f(uAmbient_, (0.6f + 0.4f * look_.sky.r) * ambient, (0.6f + 0.4f * look_.sky.g) * ambient,
                (0.6f + 0.4f * look_.sky.b) * ambient);
    glUniform3f(uFog_, look_.sky.r, look_.sky.g, look_.sky.b);
    glUniform3f(uEye_, eye_.x, eye_.y, eye_.z);

    // Opaque shapes first, then the see-through ones over them.
    std::vector<engine::Renderer*> renderers = engine::Object::FindObjectsOfType<engine::Renderer>();
    for (int pass = 0; pass < 2; ++pass) {
        for (engine::Renderer* r : renderers) {
            if (!r->enabled() || r->shape == engine::PrimitiveShape::None) continue;
            Color color = ShownColor(*r);
            if ((color.a < 0.999f) != (pass == 1)) continue;
            const Mesh& mesh = meshes_[static_cast<size_t>(r->shape)];
            DrawMesh(mesh, WorldMatrix(r->transform()), color, true);
            ++drawnRenderers_;
        }
    }
    DrawLines();
    DrawParticles(realTime);
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

ScreenPoint WorldPainter::Project(Vector3 world) const {
    float clip[4];
    for (int row = 0; row < 4; ++row)
        clip[row] = viewProj_(row, 0) * world.x + viewProj_(row, 1) * world.y + viewProj_(row, 2) * world.z +
                    viewProj_(row, 3);
    if (clip[3] <= 1e-5f) return {{0, 0}, clip[3]};
    return {{(clip[0] / clip[3] + 1) * 0.5f * static_cast<float>(width_),
             (clip[1] / clip[3] + 1) * 0.5f * static_cast<float>(height_)},
            clip[3]};
}

Matrix4 WorldPainter::WorldMatrix(const engine::Transform& transform) {
    Matrix4 local = Matrix4::TRS(transform.localPosition(), transform.localRotation(), transform.localScale());
    if (const engine::Transform* parent = transform.parent()) return WorldMatrix(*parent) * local;
    return local;
}

Color WorldPainter::ShownColor(const engine::Renderer& renderer) {
    return renderer.materials.empty() ? renderer.color : renderer.materials.front().color;
}

// --- helpers

void WorldPainter::ReadLook() {
    look_ = SceneLook{};
#if GARDEN_HAS_LIGHTING
    // The sky shows the skybox as it is; the ambient level changes only with a refresh of the
    // environment lighting, as the scene's code asks for one.
    if (auto skybox = engine::RenderSettings::skybox()) look_.sky = skybox->color;
    const int updates = engine::RenderSettings::environmentUpdates();
    if (!ambientKnown_ || updates != seenUpdates_) {
        ambient_ = engine::RenderSettings::ambientIntensity();
        seenUpdates_ = updates;
        ambientKnown_ = true;
    }
    look_.ambient = ambient_;
    if (const engine::Light* light = engine::Light::Sun()) {
        look_.sun = light->color;
        look_.sunIntensity = light->intensity;
        look_.sunDirection = light->transform().forward();
    }
#endif
}

void WorldPainter::SetUpCamera(int width, int height) {
    engine::Camera* camera = engine::Camera::main();
    hasCamera_ = camera != nullptr;
    if (!camera) return;
    const engine::Transform& t = camera->transform();
    eye_ = t.position();
    engine::Quaternion rotation = t.rotation();
    cameraRight_ = rotation * Vector3::right();
    cameraUp_ = rotation * Vector3::up();
    Matrix4 view = Matrix4::TRS(eye_, rotation, Vector3::one()).Inverse();
    float aspect = static_cast<float>(width) / static_cast<float>(height > 0 ? height : 1);
    viewProj_ = Matrix4::Perspective(camera->fieldOfView, aspect, camera->nearClipPlane, camera->farClipPlane) * view;
}

void WorldPainter::DrawMesh(const Mesh& mesh, const Matrix4& model, Color color, bool lit) {
    if (mesh.count == 0) return;
    if (mesh.twoSided) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
    Matrix4 normal = model.Inverse().Transpose();
    glUniformMatrix4fv(uModel_, 1, GL_FALSE, model.m);
    glUniformMatrix4fv(uNormal_, 1, GL_FALSE, normal.m);
    glUniform4f(uColor_, color.r, color.g, color.b, color.a);
    glUniform1f(uLit_, lit ? 1.0f : 0.0f);
    glBindVertexArray(mesh.vao);
    glDrawArrays(GL_TRIANGLES, 0, mesh.count);
}

void WorldPainter::DrawLines() {
    std::vector<MeshVertex> strip;
    for (engine::LineRenderer* line : engine::Object::FindObjectsOfType<engine::LineRenderer>()) {
        if (!line->enabled() || line->positionCount() < 2) continue;
        Matrix4 toWorld = line->useWorldSpace ? Matrix4::identity() : WorldMatrix(line->transform());
        const auto& points = line->positions();
        const int count = static_cast<int>(points.size());
        for (int i = 0; i + 1 < count; ++i) {
            Vector3 a = toWorld.MultiplyPoint3x4(points[static_cast<size_t>(i)]);
            Vector3 b = toWorld.MultiplyPoint3x4(points[static_cast<size_t>(i + 1)]);
            float ta = static_cast<float>(i) / static_cast<float>(count - 1);
            float tb = static_cast<float>(i + 1) / static_cast<float>(count - 1);
            float wa = line->startWidth + (line->endWidth - line->startWidth) * ta;
            float wb = line->startWidth + (line->endWidth - line->startWidth) * tb;
            // Widen across the segment, square to the line of sight.
            Vector3 side = Vector3::Cross(b - a, ((a + b) * 0.5f - eye_)).Normalized();
            if (side.SqrMagnitude() < 0.5f) side = cameraRight_;
            Vector3 n = (eye_ - a).Normalized();
            MeshVertex v0{a - side * (wa * 0.5f), n}, v1{a + side * (wa * 0.5f), n};
            MeshVertex v2{b + side * (wb * 0.5f), n}, v3{b - side * (wb * 0.5f), n};
            strip.insert(strip.end(), {v0, v1, v2, v0, v2, v3});
        }
        if (strip.empty()) continue;
        Color mid = Color::Lerp(line->startColor, line->endColor, 0.5f);
        glBindBuffer(GL_ARRAY_BUFFER, ribbon_.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(strip.size() * sizeof(MeshVertex)), strip.data(),
                     GL_STREAM_DRAW);
        ribbon_.count = static_cast<GLsizei>(strip.size());
        DrawMesh(ribbon_, Matrix4::identity(), mid, false);
        strip.clear();
    }
}

void WorldPainter::DrawParticles(double realTime) {
    std::vector<MeshVertex> sparks;
    uint32_t system = 0;
    for (engine::ParticleSystem* ps : engine::Object::FindObjectsOfType<engine::ParticleSystem>()) {
        ++system;
        if (!ps->enabled() || !ps->isPlaying()) continue;
        Vector3 origin = ps->transform().position();
        float cycle = ps->duration > 0.05f ? ps->duration : 0.05f;
        for (int i = 0; i < kSparksPerSystem; ++i) {
            // Each spark flies out along its own direction and starts over every cycle, staggered.
            uint32_t seed = system * 131u + static_cast<uint32_t>(i) * 7919u;
            float phase = std::fmod(static_cast<float>(realTime) / cycle + Hash(seed), 1.0f);
            Vector3 dir{Hash(seed + 1) * 2 - 1, Hash(seed + 2) * 1.2f, Hash(seed + 3) * 2 - 1};
            Vector3 p = origin + dir.Normalized() * (phase * 0.9f);
            float s = kSparkSize * (1 - phase * 0.7f);
            Vector3 r = cameraRight_ * s, u = cameraUp_ * s, n = (eye_ - p).Normalized();
            sparks.insert(sparks.end(), {MeshVertex{p - r - u, n}, MeshVertex{p - r + u, n}, MeshVertex{p + r + u, n},
                                         MeshVertex{p - r - u, n}, MeshVertex{p + r + u, n}, MeshVertex{p + r - u, n}});
        }
        glBindBuffer(GL_ARRAY_BUFFER, ribbon_.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sparks.size() * sizeof(MeshVertex)), sparks.data(),
                     GL_STREAM_DRAW);
        ribbon_.count = static_cast<GLsizei>(sparks.size());
        DrawMesh(ribbon_, Matrix4::identity(), ps->startColor, false);
        sparks.clear();
    }
}

}  // namespace desktop
