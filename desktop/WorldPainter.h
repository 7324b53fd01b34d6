#pragma once
// Draws the 3D world of the active scenes through the main camera. Every
// enabled renderer on an active object draws as a model of the window's own
// (the cat, the enemies, plants, stalls, plots, pads, the ground; see
// Models.h), posed from its animator (Poses.h), or else as its primitive shape
// in its colour. Light: the sun, a fill in menu scenes, the ambient level under
// the sky colour, with an exposure and a floor so that dark scenes still read.
// Feedback drawn from the objects' state: a flash on a struck enemy, a puff
// where one is defeated, shot trails, soft shadows, particle systems by kind.
//
// Speed on a software renderer: lighting is worked out per vertex (a fragment
// costs one interpolated colour), opaque shapes draw without blending, front to
// back, one instanced call per mesh; see-through ones back to front after.
// World images (health bars over the enemies) are collected for the 2D pass.

#include <array>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "desktop/Gl.h"
#include "desktop/Meshes.h"
#include "desktop/Models.h"
#include "desktop/Poses.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {
class Camera;
class Image;
class Object;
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
    bool sceneLight = false;  // the scene has an enabled light of its own
};

// The light the shader gets from a look: the sun's and the ambient colour, scaled by an
// exposure that lifts dark scenes part of the way, and the floor under every lit surface.
struct ToneLight {
    engine::Color sun, ambient;
    float exposure = 1;
    float floor = 0.15f;  // the least share of its own colour a lit surface keeps
};
ToneLight ToneFor(const SceneLook& look);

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
    // width x height pixels, clearing it to the sky first. Models on show in a
    // menu (a cat without a controller) are held back while the 2D pass draws a
    // screen-filling panel, to be drawn over that panel (DrawShowcase).
    void Draw(int width, int height, double realTime);
    // Draws the held-back models with their backdrop; the caller restores its own GL state.
    void DrawShowcase();
    // Whether the 2D pass drew a screen-filling panel this frame (then the next frame holds back).
    void SetShowcaseOverPanel(bool overPanel) { showcaseOverPanel_ = overPanel; }

    // --- read back by the 2D pass
    const SceneLook& look() const { return look_; }
    ScreenPoint Project(engine::Vector3 world) const;
    bool hasCamera() const { return hasCamera_; }

    // --- figures of the last frame
    int drawnRenderers() const { return drawnRenderers_; }
    int drawCalls() const { return drawCalls_; }
    int triangles() const { return triangles_; }

    // The world matrix of a transform: its local poses composed up to the root.
    static engine::Matrix4 WorldMatrix(const engine::Transform& transform);
    // The colour a renderer shows: its first material's, else its own.
    static engine::Color ShownColor(const engine::Renderer& renderer);

private:
    struct Mesh {
        GLuint vao = 0, vbo = 0, ibo = 0;  // ibo 0: drawn straight from the vertices (streamed meshes)
        GLsizei count = 0;                 // vertices, or indices when indexed
        int triangles = 0;
        bool twoSided = false;
        bool underAll = false;  // lies under everything (the ground): drawn after the other opaque shapes
    };
    struct Item {
        int mesh;
        engine::Matrix4 model;
        engine::Color color;
        float depth;
        float lit, flash;
    };
    // What the window remembers of an object from frame to frame.
    struct Memory {
        engine::Handle<engine::Object> object;
        int seen = 0;  // the frame it was last drawn
        float cycle = 0;
        float lastTime = 0;
        engine::Vector3 position;
        bool enemy = false;
        engine::Handle<engine::Image> healthFill;
        int hits = -1;
        float hitAt = -10;
        bool batOn = false;
        float swingAt = -10;
        bool animating = true;
        float animatingAt = -10;
        std::array<engine::Vector3, 4> trail{};
        int trailCount = 0;
        // An enemy's pieces as last drawn: a defeat flashes them white before the puff.
        std::array<int, 5> pieceMeshes{};
        std::array<engine::Matrix4, 5> pieces{};
    };
    struct Effect {
        enum class Kind { Puff, Flash } kind;
        engine::Vector3 at;
        float start;
        std::array<int, 5> meshes{};
        std::array<engine::Matrix4, 5> pieces{};
    };

    struct CatHead {
        const engine::Object* cat;
        engine::Matrix4 head;
        bool showcase;
        // How each paw moved from its rest place under the pose, in world space.
        engine::Matrix4 leftPaw, rightPaw;
    };
    // What a cat carries (under its hand points) is drawn after the cats, moved with the paw.
    struct Carried {
        engine::Renderer* renderer;
        const engine::Object* cat;
        bool right;
    };

    // --- the camera and what is remembered of the objects (WorldPainter.cpp)
    void SetUpCamera(int width, int height);
    Memory& Remember(const engine::Object& object);

    // --- meshes, items and the instanced calls that draw them in order (WorldBatches.cpp)
    int MeshFor(const std::string& key, const std::function<MeshData()>& build, bool underAll = false);
    int Upload(const MeshData& data, bool underAll, bool streamed = false);
    void Add(int mesh, const engine::Matrix4& model, engine::Color color, float lit = 1, float flash = 0);
    void DrawItems(std::vector<Item>& items, bool opaque);

    // --- the lit program, the scene's look and the exposure (WorldLight.cpp)
    bool LinkProgram(std::string& error);
    void ReadLook();
    void SetUpProgram();

    // --- which model a renderer draws as, by what its object carries (WorldPicking.cpp)
    void AddRenderer(engine::Renderer& renderer);
    // The renderer as a model of its own; false when it draws as its shape.
    bool AddModel(engine::Renderer& renderer, engine::Color color);

    // --- the cat and the enemies posed, what the cat carries and wears (WorldCharacters.cpp)
    void AddCat(engine::Renderer& renderer, engine::Color fur);
    void AddCreature(engine::Object& object, engine::Color body, bool captured);
    void AddCarried();
    void AddAccessories();

    // --- shadows, flashes, puffs, trails and sparks (WorldEffects.cpp)
    void AddShadow(engine::Vector3 at, float radius);
    void AddEffects();
    void DrawRibbons();
    void DrawParticles();
    // Draws `vertices` once through the streaming mesh, see-through.
    void DrawStreamed(const std::vector<MeshVertex>& vertices);

    GLuint program_ = 0;
    GLint uViewProj_ = -1, uSunDir_ = -1, uSun_ = -1, uFillDir_ = -1, uFill_ = -1, uAmbient_ = -1, uFloor_ = -1,
          uExposure_ = -1, uFog_ = -1, uEye_ = -1;
    GLuint instances_ = 0;           // per-instance data of the call being drawn
    std::vector<float> instanceData_;
    std::vector<Mesh> meshes_;       // the primitive shapes first, by PrimitiveShape
    std::unordered_map<std::string, int> named_;
    int ribbon_ = -1;                // a streaming mesh for lines and sparks
    int softDisc_ = -1, sphere_ = -1;
    std::vector<Item> opaque_, see_, shadows_, showcase_, showcaseSee_, backdrops_;
    std::vector<Item>* target_ = nullptr;     // where Add puts opaque items
    std::vector<Item>* targetSee_ = nullptr;  // and see-through ones
    std::unordered_map<const engine::Object*, Memory> memory_;
    std::vector<Effect> effects_;
    std::vector<Carried> carried_;
    engine::Matrix4 carry_ = engine::Matrix4::identity();  // applied to what is being added
    std::vector<CatHead> heads_;
    std::vector<engine::Vector3> enemiesAt_;
    std::vector<MeshVertex> trails_;  // this frame's bat arcs
    SceneLook look_;
    float ambient_ = 1;  // as of the last refresh of the environment lighting
    int seenUpdates_ = 0;
    bool ambientKnown_ = false;
    engine::Matrix4 viewProj_;
    engine::Vector3 eye_, forward_{0, 0, 1};
    engine::Vector3 cameraRight_{1, 0, 0}, cameraUp_{0, 1, 0};
    int width_ = 1, height_ = 1;
    bool hasCamera_ = false;
    bool showcaseOverPanel_ = false, showcasePending_ = false;
    int frame_ = 0;
    float now_ = 0, realNow_ = 0;
    int drawnRenderers_ = 0;
    int drawCalls_ = 0, triangles_ = 0;
};

}  // namespace desktop
