#pragma once
// Draws the 3D world of the active scenes through the main camera: every
// enabled renderer on an active object as its primitive shape in its colour,
// lit by the sun and the ambient level under the sky colour; line renderers
// as ribbons facing the camera; playing particle systems as sparks. World
// images (health bars over the enemies) are collected for the 2D pass.

#include <array>
#include <string>
#include <vector>

#include "desktop/Gl.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace desktop {

// What the scene's lighting looks like this frame: the skybox's colour, the
// first enabled light (a sun shining along its forward axis; a default sun
// when the scene has none) and the ambient level.
struct SceneLook {
    engine::Color sky{0.53f, 0.73f, 0.92f, 1};
    engine::Vector3 sunDirection{0.35f, -0.8f, 0.45f};  // the way the light travels
    engine::Color sun{1, 0.97f, 0.9f, 1};
    float sunIntensity = 1;
    float ambient = 1;  // the environment's ambient level
};

// A point of the world on the screen, in pixels (origin bottom-left).
struct ScreenPoint {
    engine::Vector2 position;
    float depth = 0;  // along the camera's forward axis; <= 0 behind it
};

class WorldPainter {
public:
    // --- set-up (needs the GL context current); false with `error` set
    bool Init(std::string& error);
    void Shutdown();

    // --- the frame
    // Reads the engine's state and draws into the current framebuffer of
    // width x height pixels, clearing it to the sky first.
    void Draw(int width, int height, double realTime);

    // --- read back by the 2D pass
    const SceneLook& look() const { return look_; }
    ScreenPoint Project(engine::Vector3 world) const;
    bool hasCamera() const { return hasCamera_; }

    // --- figures of the last frame
    int drawnRenderers() const { return drawnRenderers_; }

    // The world matrix of a transform: its local poses composed up to the root.
    static engine::Matrix4 WorldMatrix(const engine::Transform& transform);
    // The colour a renderer shows: its first material's, else its own.
    static engine::Color ShownColor(const engine::Renderer& renderer);

private:
    struct Mesh {
        GLuint vao = 0, vbo = 0;
        GLsizei count = 0;
        bool twoSided = false;
    };
    void ReadLook();
    void SetUpCamera(int width, int height);
    void DrawMesh(const Mesh& mesh, const engine::Matrix4& model, engine::Color color, bool lit);
    void DrawLines();
    void DrawParticles(double realTime);

    GLuint program_ = 0;
    GLint uViewProj_ = -1, uModel_ = -1, uNormal_ = -1, uColor_ = -1, uSunDir_ = -1, uSun_ = -1, uAmbient_ = -1,
          uLit_ = -1, uFog_ = -1, uEye_ = -1;
    std::array<Mesh, 8> meshes_{};  // by PrimitiveShape
    Mesh ribbon_;                    // a streaming buffer for lines and sparks
    SceneLook look_;
    float ambient_ = 1;  // as of the last refresh of the environment lighting
    int seenUpdates_ = 0;
    bool ambientKnown_ = false;
    engine::Matrix4 viewProj_;
    engine::Vector3 eye_;
    engine::Vector3 cameraRight_{1, 0, 0}, cameraUp_{0, 1, 0};
    int width_ = 1, height_ = 1;
    bool hasCamera_ = false;
    int drawnRenderers_ = 0;
};

}  // namespace desktop
