#include "desktop/WorldPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"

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
using engine::Object;
using engine::Quaternion;
using engine::Vector3;

// Lighting per vertex: a fragment only writes the colour it is handed.
const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iParams;  // lit, flash, two-sided
uniform mat4 uViewProj;
uniform vec3 uSunDir;
uniform vec3 uSun;
uniform vec3 uFillDir;
uniform vec3 uFill;
uniform vec3 uAmbient;
uniform float uFloor;
uniform float uExposure;
uniform vec3 uFog;
uniform vec3 uEye;
out vec4 vColor;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
    vec3 toEye = uEye - world.xyz;
    if (iParams.z > 0.5 && dot(n, toEye) < 0.0) n = -n;
    vec4 albedo = aColor * iColor;
    vec3 light = uAmbient + uSun * max(dot(n, -uSunDir), 0.0) + uFill * max(dot(n, -uFillDir), 0.0);
    light = max(light * uExposure, vec3(uFloor));
    vec3 c = mix(albedo.rgb, albedo.rgb * light, iParams.x);
    c = mix(c, vec3(1.0), iParams.y);
    float haze = clamp((length(toEye) - 40.0) / 160.0, 0.0, 0.6) * iParams.x;
    vColor = vec4(mix(c, uFog, haze), albedo.a);
    gl_Position = uViewProj * world;
}
)";

const char* kFragmentShader = R"(
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

constexpr int kInstanceFloats = 16 + 9 + 4 + 4;
constexpr float kSparkSize = 0.12f;  // world units
constexpr int kSparksPerSystem = 14;
constexpr float kFlashSeconds = 0.15f;
constexpr float kPuffSeconds = 0.6f;

float Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return static_cast<float>(x & 0xffffff) / static_cast<float>(0xffffff);
}

bool StartsWith(const std::string& s, std::string_view p) { return s.compare(0, p.size(), p) == 0; }
bool Has(const std::string& s, std::string_view p) { return s.find(p) != std::string::npos; }
float Luminance(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }
std::string ColourKey(Color c) {
    auto b = [](float v) { return std::to_string(static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255))); };
    return b(c.r) + "," + b(c.g) + "," + b(c.b);
}

// A yaw turn about the up axis that faces `from` towards `to` on the ground plane.
Quaternion YawTowards(Vector3 from, Vector3 to) {
    Vector3 d{to.x - from.x, 0, to.z - from.z};
    if (d.SqrMagnitude() < 1e-6f) return Quaternion::identity();
    return Quaternion::LookRotation(d.Normalized(), Vector3::up());
}

Vector3 PositionOf(const Matrix4& m) { return {m(0, 3), m(1, 3), m(2, 3)}; }

// Plants stand in raised beds: lifted onto the soil, and drawn a size larger than their parts.
constexpr float kBedTop = 0.16f;
constexpr float kPlantSize = 1.35f;
Matrix4 PlantMatrix(const Object& root, float size, bool inBed) {
    return Matrix4::Translate({0, inBed ? kBedTop : 0, 0}) * WorldPainter::WorldMatrix(root.transform()) *
           Matrix4::Scale(Vector3::one() * size);
}

bool IsCatRenderer(const engine::Renderer& r) {
    for (const engine::Material& m : r.materials)
        if (Has(m.name, "Fur")) return true;
    const Object& o = r.object();
    const Object* parent = o.Parent();
    return o.name == "Player" || o.name == "customizationObject" || o.name == "PlayerAccessoryManager" ||
           (parent && parent->name == "allcats");
}

}  // namespace

ToneLight ToneFor(const SceneLook& look) {
    ToneLight t;
    const float sun = 0.75f * look.sunIntensity;
    const float ambient = 0.45f * look.ambient;
    t.sun = {look.sun.r * sun, look.sun.g * sun, look.sun.b * sun, 1};
    // The ambient light takes the sky's tint.
    t.ambient = {(0.6f + 0.4f * look.sky.r) * ambient, (0.6f + 0.4f * look.sky.g) * ambient,
                 (0.6f + 0.4f * look.sky.b) * ambient, 1};
    // A dim scene is lifted part of the way back, never brighter than a lit day; it stays darker.
    const float key = Luminance(t.sun) + Luminance(t.ambient);
    t.exposure = key > 1e-4f ? std::clamp(std::pow(1.0f / key, 0.6f), 1.0f, 2.5f) : 2.5f;
    return t;
}

bool WorldPainter::Init(std::string& error) {
    program_ = BuildProgram(kVertexShader, kFragmentShader, error);
    if (!program_) return false;
    uViewProj_ = glGetUniformLocation(program_, "uViewProj");
    uSunDir_ = glGetUniformLocation(program_, "uSunDir");
    uSun_ = glGetUniformLocation(program_, "uSun");
    uFillDir_ = glGetUniformLocation(program_, "uFillDir");
    uFill_ = glGetUniformLocation(program_, "uFill");
    uAmbient_ = glGetUniformLocation(program_, "uAmbient");
    uFloor_ = glGetUniformLocation(program_, "uFloor");
    uExposure_ = glGetUniformLocation(program_, "uExposure");
    uFog_ = glGetUniformLocation(program_, "uFog");
    uEye_ = glGetUniformLocation(program_, "uEye");
    glGenBuffers(1, &instances_);
    for (int i = 0; i < 8; ++i) Upload(BuildMesh(static_cast<engine::PrimitiveShape>(i)), false);
    ribbon_ = Upload(MeshData{{}, true}, false, true);
    sphere_ = static_cast<int>(engine::PrimitiveShape::Sphere);
    softDisc_ = MeshFor("soft disc", [] { return BuildSoftDisc(1); });
    glBindVertexArray(0);
    return true;
}

void WorldPainter::Shutdown() {
    for (Mesh& mesh : meshes_) {
        glDeleteBuffers(1, &mesh.vbo);
        if (mesh.ibo) glDeleteBuffers(1, &mesh.ibo);
        glDeleteVertexArrays(1, &mesh.vao);
    }
    meshes_.clear();
    named_.clear();
    memory_.clear();
    effects_.clear();
    if (instances_) glDeleteBuffers(1, &instances_);
    instances_ = 0;
    if (program_) glDeleteProgram(program_);
    program_ = 0;
}

int WorldPainter::Upload(const MeshData& data, bool underAll, bool streamed) {
    Mesh mesh;
    mesh.twoSided = data.twoSided;
    mesh.underAll = underAll;
    mesh.triangles = static_cast<int>(data.vertices.size() / 3);
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    if (!streamed) {
        // Shared corners once each, so the vertex work is done once a corner, not once a triangle.
        std::vector<MeshVertex> unique;
        std::vector<uint32_t> indices;
        std::unordered_map<std::string, uint32_t> seen;
        for (const MeshVertex& v : data.vertices) {
            std::string key(reinterpret_cast<const char*>(&v), sizeof(MeshVertex));
            auto [it, fresh] = seen.emplace(std::move(key), static_cast<uint32_t>(unique.size()));
            if (fresh) unique.push_back(v);
            indices.push_back(it->second);
        }
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(unique.size() * sizeof(MeshVertex)), unique.data(),
                     GL_STATIC_DRAW);
        glGenBuffers(1, &mesh.ibo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                     GL_STATIC_DRAW);
        mesh.count = static_cast<GLsizei>(indices.size());
    }
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, color)));
    // The per-instance attributes come from the shared instance buffer.
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    const auto istride = static_cast<GLsizei>(kInstanceFloats * sizeof(float));
    struct Attr {
        GLuint location;
        GLint size;
        int offset;
    };
    const Attr attrs[] = {{3, 4, 0}, {4, 4, 4}, {5, 4, 8}, {6, 4, 12}, {7, 3, 16}, {8, 3, 19}, {9, 3, 22}, {10, 4, 25}, {11, 4, 29}};
    for (const Attr& a : attrs) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, istride,
                              reinterpret_cast<const void*>(static_cast<size_t>(a.offset) * sizeof(float)));
        glVertexAttribDivisor(a.location, 1);
    }
    meshes_.push_back(mesh);
    return static_cast<int>(meshes_.size()) - 1;
}

int WorldPainter::MeshFor(const std::string& key, const std::function<MeshData()>& build, bool underAll) {
    auto it = named_.find(key);
    if (it != named_.end()) return it->second;
    int id = Upload(build(), underAll);
    named_.emplace(key, id);
    return id;
}

// --- the frame

void WorldPainter::Draw(int width, int height, double realTime) {
    width_ = width;
    height_ = height;
    ++frame_;
    now_ = engine::Time::time();
    realNow_ = static_cast<float>(realTime);
    ReadLook();
    glViewport(0, 0, width, height);
    glClearColor(look_.sky.r, look_.sky.g, look_.sky.b, 1);
    glClearDepth(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SetUpCamera(width, height);
    drawnRenderers_ = 0;
    drawCalls_ = triangles_ = 0;
    showcasePending_ = false;
    if (!hasCamera_) return;

    opaque_.clear();
    see_.clear();
    shadows_.clear();
    showcase_.clear();
    showcaseSee_.clear();
    heads_.clear();
    enemiesAt_.clear();
    target_ = &opaque_;
    targetSee_ = &see_;

    std::vector<engine::Renderer*> renderers = engine::Object::FindObjectsOfType<engine::Renderer>();
    // The enemies first: turret heads turn to the nearest.
    for (engine::Renderer* r : renderers) {
        const Object& o = r->object();
        if (r->enabled() && o.GetComponent<engine::Animator>() && o.transform().Find("enemyBat"))
            enemiesAt_.push_back(o.transform().position());
    }
    carried_.clear();
    for (engine::Renderer* r : renderers) {
        if (!r->enabled() || r->shape == engine::PrimitiveShape::None) continue;
        ++drawnRenderers_;
        // Held in a paw: drawn once the cat's pose is known.
        bool held = false;
        for (const engine::Transform* t = r->transform().parent(); t && !held; t = t->parent()) {
            const std::string& n = t->object().name;
            if ((n == "handPoint" || n == "handHolder") && t->parent()) {
                carried_.push_back({r, &t->parent()->object(), n == "handPoint"});
                held = true;
            }
        }
        if (held) continue;
        AddRenderer(*r);
    }
    AddCarried();
    AddAccessories();
    AddEffects();
    // One model on show stands before a backdrop of its own; a row of them shares the panel's.
    if (backdrops_.size() == 1) showcaseSee_.push_back(backdrops_.front());
    backdrops_.clear();
    // Forget what is gone; an enemy that vanished with an empty health bar was defeated.
    for (auto it = memory_.begin(); it != memory_.end();) {
        Memory& m = it->second;
        if (m.seen == frame_) {
            ++it;
            continue;
        }
        if (m.enemy && m.seen == frame_ - 1 && m.healthFill && m.healthFill->fillAmount() <= 0.001f) {
            effects_.push_back({Effect::Kind::Flash, m.position, now_, m.pieceMeshes, m.pieces});
            effects_.push_back({Effect::Kind::Puff, m.position, now_, {}, {}});
        }
        if (m.seen < frame_ - 1 || !m.object) it = memory_.erase(it);
        else ++it;
    }

    SetUpProgram();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawItems(opaque_, true);
    // Shadows lie on the ground, under the see-through pass.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawItems(shadows_, false);
    DrawItems(see_, false);
    DrawRibbons();
    DrawParticles();
    glDepthMask(GL_TRUE);
    showcasePending_ = !showcase_.empty() || !showcaseSee_.empty();
    if (showcasePending_ && !showcaseOverPanel_) DrawShowcase();
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

void WorldPainter::DrawShowcase() {
    if (!showcasePending_ || !hasCamera_) return;
    showcasePending_ = false;
    glViewport(0, 0, width_, height_);
    SetUpProgram();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    glClear(GL_DEPTH_BUFFER_BIT);
    // The backdrop first (it writes no depth), the models over it.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawItems(showcaseSee_, false);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    DrawItems(showcase_, true);
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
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

// --- what is drawn

WorldPainter::Memory& WorldPainter::Remember(const Object& object) {
    Memory& m = memory_[&object];
    if (!m.object || m.object.get() != &object) {
        m = Memory{};
        m.object = const_cast<Object*>(&object);
        m.lastTime = now_;
        m.position = object.transform().position();
    }
    m.seen = frame_;
    return m;
}

void WorldPainter::Add(int mesh, const Matrix4& model, Color color, float lit, float flash) {
    Vector3 at = PositionOf(model);
    Item item{mesh, model, color, Vector3::Dot(at - eye_, forward_), lit, flash};
    (color.a < 0.999f ? *targetSee_ : *target_).push_back(item);
}

void WorldPainter::AddShadow(Vector3 at, float radius) {
    // Lower and fainter the higher the object is above the ground it stands on.
    const float ground = std::min(at.y, 0.0f);
    const float lift = std::clamp(at.y - ground, 0.0f, 4.0f);
    const float r = radius * (1 - lift * 0.12f);
    Matrix4 m = Matrix4::TRS({at.x, ground + 0.03f, at.z}, Quaternion::identity(), {r, 1, r});
    Vector3 p = PositionOf(m);
    shadows_.push_back({softDisc_, m, Color{0, 0, 0, 0.38f * (1 - lift * 0.15f)}, Vector3::Dot(p - eye_, forward_), 0, 0});
}

bool WorldPainter::AddModel(engine::Renderer& r, Color color) {
    Object& o = r.object();
    const std::string& name = o.name;
    Object* parent = o.Parent();
    const std::string& parentName = parent ? parent->name : name;

    if (IsCatRenderer(r)) {
        AddCat(r, color);
        return true;
    }
    // An accessory a cat wears is drawn on its head (AddAccessories).
    if (parent && AccessoryFor(name) != Accessory::None)
        if (const auto* wearer = parent->GetComponent<engine::Renderer>(); wearer && IsCatRenderer(*wearer)) return true;
    if (o.GetComponent<engine::Animator>() && o.transform().Find("enemyBat")) {
        AddCreature(o, color, false);
        return true;
    }
    if (!parent && (StartsWith(name, "Captured") || name == "RewardEnemy")) {
        AddCreature(o, color, true);
        return true;
    }
    if (parent && StartsWith(name, "Captured")) {
        AddCreature(o, color, true);
        return true;
    }
    // Plants: the stem or stalk draws the whole plant from its root; the other parts are in it.
    if (parent && Has(parentName, "Sapling")) {
        if (name != "Stem") return name == "Leaves";
        Crop crop = CropFor(parentName);
        Matrix4 at = carry_ * PlantMatrix(*parent, 1.8f, carry_ == Matrix4::identity());
        Add(MeshFor("sapling " + std::to_string(static_cast<int>(crop)), [crop] { return BuildSapling(crop); }), at,
            Color::white());
        if (carry_ == Matrix4::identity()) AddShadow(PositionOf(at), 0.35f);
        return true;
    }
    if (parent && Has(parentName, "Plant") && (name == "Stalk" || name == "Foliage" || name == "Head")) {
        if (name == "Foliage") return true;
        Crop crop = CropFor(parentName);
        Matrix4 at = carry_ * PlantMatrix(*parent, kPlantSize, carry_ == Matrix4::identity());
        if (name == "Stalk") {
            Add(MeshFor("plant " + std::to_string(static_cast<int>(crop)), [crop] { return BuildPlantBody(crop); }), at,
                Color::white());
            AddShadow(PositionOf(at), 0.6f * kPlantSize * parent->transform().localScale().x);
            return true;
        }
        // The head: turned to the nearest enemy, ripening from green as the plant grows.
        Vector3 pivot = PlantHeadPivot(crop);
        Vector3 head = at.MultiplyPoint3x4(pivot);
        Quaternion turn = Quaternion::identity();
        float best = 1e9f;
        for (const Vector3& e : enemiesAt_) {
            float d = Vector3::Distance(e, head);
            if (d < best && d < 30) {
                best = d;
                Quaternion world = YawTowards(head, e);
                turn = Quaternion::Inverse(parent->transform().rotation()) * world;
            }
        }
        Matrix4 headAt = at * Matrix4::Translate(pivot) * Matrix4::Rotate(turn) * Matrix4::Translate(pivot * -1.0f);
        float grown = GrownScale(crop);
        float scale = parent->transform().localScale().x;
        float ripe = grown > 1.001f ? std::clamp((scale - 1) / (grown - 1), 0.0f, 1.0f) : 1.0f;
        Color fruit = Color::Lerp(Color{0.45f, 0.75f, 0.3f, 1}, color, ripe);
        float size = 0.55f + 0.45f * ripe;
        Matrix4 sized = headAt * Matrix4::Translate(pivot) * Matrix4::Scale(Vector3::one() * size) *
                        Matrix4::Translate(pivot * -1.0f);
        Add(MeshFor("fruit " + std::to_string(static_cast<int>(crop)), [crop] { return BuildPlantFruit(crop); }), sized,
            fruit);
        Add(MeshFor("head " + std::to_string(static_cast<int>(crop)), [crop] { return BuildPlantHeadRest(crop); }), sized,
            Color::white());
        return true;
    }
    if (parent && name == "Trunk" && parent->CompareTag("trees")) {
        Matrix4 at = WorldMatrix(parent->transform());
        Add(MeshFor("trunk", BuildTreeTrunk), at, Color::white());
        AddShadow(PositionOf(at), 1.3f * parent->transform().localScale().x);
        return true;
    }
    if (parent && name == "Crown" && parent->CompareTag("trees")) {
        Add(MeshFor("crown", BuildTreeCrown), WorldMatrix(parent->transform()), color);
        return true;
    }
    if (parent && name == "Soil" && StartsWith(parentName, "GardenPlot")) {
        Add(MeshFor("soil bed", BuildSoilBed), WorldMatrix(parent->transform()), Color::white());
        return true;
    }
    if (!parent && StartsWith(name, "BaseSlot")) {
        Matrix4 at = WorldMatrix(o.transform());
        Add(MeshFor("base pad", BuildBasePad), at, Color::white());
        if (engine::Transform* price = o.transform().Find("priceGameObject"))
            if (price->object().activeInHierarchy()) Add(MeshFor("price sign", BuildPriceSign), at, Color::white());
        return true;
    }
    if (parent && name == "Body" && (parentName == "SeedStand" || parentName == "SellStand")) {
        const bool seeds = parentName == "SeedStand";
        Add(MeshFor("stall " + parentName + ColourKey(color), [color, seeds] { return BuildStall(color, seeds); }),
            WorldMatrix(parent->transform()), Color::white());
        return true;
    }
    if (parent && name == "Surface" && parentName == "Ground") {
        Add(MeshFor("ground", [] { return BuildGround(32); }, true), WorldMatrix(o.transform()), Color::white());
        // The enemies' way across it, trodden earth from the spawner's start to its end.
        for (Object* root : engine::SceneManager::RootObjects(false)) {
            if (root->name != "EnemySpawner") continue;
            engine::Transform* from = root->transform().Find("startPoint");
            engine::Transform* to = root->transform().Find("endPoint");
            if (!from || !to) break;
            Vector3 a = from->position(), b = to->position();
            Vector3 d{b.x - a.x, 0, b.z - a.z};
            if (d.SqrMagnitude() < 1e-4f) break;
            Matrix4 strip = Matrix4::TRS({(a.x + b.x) * 0.5f, std::min(a.y, b.y) + 0.012f, (a.z + b.z) * 0.5f},
                                         Quaternion::LookRotation(d.Normalized(), Vector3::up()),
                                         {2.6f, 1, d.Magnitude() + 2.6f});
            Add(MeshFor("path strip", BuildPathStrip), strip, Color::white());
            break;
        }
        return true;
    }
    if (parent && name == "Board" && parentName == "GardenSign") {
        Add(MeshFor("sign board", BuildSignBoard), WorldMatrix(o.transform()), Color::white());
        return true;
    }
    if (StartsWith(name, "Projectile") && !StartsWith(name, "ProjectilePool")) {
        // A glowing ball, larger than its body, with a fading trail behind it.
        Memory& m = Remember(o);
        Vector3 at = o.transform().position();
        if (m.trailCount == 0 || Vector3::Distance(m.trail[0], at) > 0.05f) {
            for (int i = 3; i > 0; --i) m.trail[static_cast<size_t>(i)] = m.trail[static_cast<size_t>(i - 1)];
            m.trail[0] = at;
            m.trailCount = std::min(4, m.trailCount + 1);
        }
        float size = std::max(0.4f, o.transform().lossyScale().x * 1.6f);
        Add(sphere_, Matrix4::TRS(at, Quaternion::identity(), Vector3::one() * size), Color::Lerp(color, Color::white(), 0.35f), 0);
        return true;
    }
    return false;
}

void WorldPainter::AddCat(engine::Renderer& r, Color fur) {
    Object& o = r.object();
    Memory& m = Remember(o);
    const engine::Animator* animator = o.GetComponent<engine::Animator>();
    const bool showcase = !o.GetComponent<engine::CharacterController>();
    CatInputs in = animator ? ReadCat(*animator) : CatInputs{};
    in.showcase = showcase;
    if (in.animating && !m.animating) m.animatingAt = now_;
    m.animating = in.animating;
    in.sinceAnimating = now_ - m.animatingAt;
    const float dt = std::clamp(now_ - m.lastTime, 0.0f, 0.1f);
    m.lastTime = now_;
    const float stride = in.speed > (kWalkSpeed + kRunSpeed) * 0.5f ? 2.2f : 1.3f;
    m.cycle = std::fmod(m.cycle + dt * in.speed / stride, 1.0f);
    m.position = o.transform().position();

    std::string material = r.materials.empty() ? std::string() : r.materials.front().name;
    CatPattern pattern = PatternFor(material.empty() ? "GingerFur" : material);
    Pose pose = PoseCat(in, m.cycle, now_);
    Matrix4 at = WorldMatrix(o.transform());
    if (showcase) {
        // On show: turned three quarters to the camera, so the face and the tail both read.
        Vector3 p = PositionOf(at);
        Quaternion face = YawTowards(p, eye_) * Quaternion::Euler(0, -25 + 8 * std::sin(now_ * 0.8f), 0);
        Vector3 scale = o.transform().lossyScale();
        at = Matrix4::TRS(p, face, scale);
        target_ = &showcase_;
        targetSee_ = &showcaseSee_;
        // A soft backdrop behind the cat, two steps lighter or darker than its fur.
        const float lum = Luminance(fur);
        Color back = lum > 0.55f ? Color{0.16f, 0.2f, 0.32f, 0.95f} : Color{0.98f, 0.9f, 0.72f, 0.95f};
        Vector3 behind = p + (p - eye_).Normalized() * 1.2f + Vector3{0, 1.0f, 0};
        Matrix4 disc = Matrix4::TRS(behind, Quaternion::FromToRotation(Vector3::up(), (eye_ - behind).Normalized()),
                                    Vector3::one() * 1.9f);
        backdrops_.push_back({softDisc_, disc, back, 1e6f, 0, 0});
        Matrix4 floor = Matrix4::TRS({p.x, p.y + 0.01f, p.z}, Quaternion::identity(), {0.8f, 1, 0.8f});
        showcaseSee_.push_back({softDisc_, floor, Color{0, 0, 0, 0.35f}, 1e5f, 0, 0});
    } else {
        AddShadow(m.position, 0.55f);
    }
    const std::string key = "cat " + std::to_string(static_cast<int>(pattern)) + " " + ColourKey(fur) + " ";
    for (int i = 0; i < kCatPieces; ++i) {
        auto piece = static_cast<CatPiece>(i);
        if (piece == CatPiece::Bat && !pose.showBat) continue;
        int mesh = MeshFor(key + std::to_string(i), [piece, fur, pattern] { return BuildCatPiece(piece, fur, pattern); });
        Add(mesh, at * CatPieceMatrix(pose, piece), Color::white());
    }
    // What the paws carry sits where the game put it, in front of a cat standing with its paws
    // forward; it moves as the paws move from there (lying down, running).
    CatInputs standing;
    standing.holding = true;
    const Pose reference = PoseCat(standing, 0, 0);
    const Matrix4 toModel = at.Inverse();
    auto paw = [&](CatPiece arm) {
        return at * CatPieceMatrix(pose, arm) * CatPieceMatrix(reference, arm).Inverse() * toModel;
    };
    heads_.push_back({&o, at * CatPieceMatrix(pose, CatPiece::Head), showcase, paw(CatPiece::ArmL), paw(CatPiece::ArmR)});
    if (pose.batTrail > 0.01f && pose.showBat) {
        // The swing's arc: where the bat's tip passed over the last moments of the attack.
        CatInputs past = in;
        std::vector<MeshVertex> strip;
        Vector3 tipLocal = Vector3{0.355f, 0.63f, 0.06f} + Vector3{0, 0.35f, 1}.Normalized() * 0.85f;
        Vector3 gripLocal = Vector3{0.355f, 0.63f, 0.06f} + Vector3{0, 0.35f, 1}.Normalized() * 0.3f;
        Vector3 lastTip, lastGrip;
        for (int k = 0; k <= 6; ++k) {
            past.stateTime = std::max(0.0f, in.stateTime - 0.02f * static_cast<float>(k));
            Matrix4 arm = at * CatPieceMatrix(PoseCat(past, m.cycle, now_), CatPiece::Bat);
            Vector3 tip = arm.MultiplyPoint3x4(tipLocal), grip = arm.MultiplyPoint3x4(gripLocal);
            if (k > 0) {
                Vector3 n = (eye_ - tip).Normalized();
                float a0 = pose.batTrail * 0.55f * (1 - static_cast<float>(k - 1) / 6.0f);
                float a1 = pose.batTrail * 0.55f * (1 - static_cast<float>(k) / 6.0f);
                Color c0{1, 1, 1, a0}, c1{1, 1, 1, a1};
                strip.insert(strip.end(), {MeshVertex{lastGrip, n, c0}, MeshVertex{lastTip, n, c0}, MeshVertex{tip, n, c1},
                                           MeshVertex{lastGrip, n, c0}, MeshVertex{tip, n, c1}, MeshVertex{grip, n, c1}});
            }
            lastTip = tip;
            lastGrip = grip;
        }
        // Drawn with the frame's other ribbons.
        trails_.insert(trails_.end(), strip.begin(), strip.end());
    }
}

void WorldPainter::AddCreature(Object& o, Color body, bool captured) {
    Memory& m = Remember(o);
    const Creature kind = CreatureFor(o.name, body);
    CreatureInputs in;
    in.captured = captured && o.Parent() != nullptr;
    const float dt = std::clamp(now_ - m.lastTime, 0.0f, 0.1f);
    m.lastTime = now_;
    Vector3 position = o.transform().position();
    if (!captured) {
        m.enemy = true;
        const engine::Animator* animator = o.GetComponent<engine::Animator>();
        in.walking = animator && animator->currentState() == "Walk";
        m.cycle = std::fmod(m.cycle + dt * (kind == Creature::Grumbler ? 1.3f : 1.8f), 1.0f);
        if (engine::Transform* bat = o.transform().Find("enemyBat")) {
            const engine::Collider* collider = bat->object().GetComponent<engine::Collider>();
            bool on = collider && collider->enabled();
            if (on && !m.batOn) m.swingAt = now_;
            m.batOn = on;
        }
        if (now_ - m.swingAt < 0.35f) in.swing = now_ - m.swingAt;
        if (engine::Transform* fill = o.transform().Find("healthFill")) m.healthFill = fill->object().GetComponent<engine::Image>();
        if (engine::Transform* hit = o.transform().Find("hitParticle"))
            if (const auto* ps = hit->object().GetComponent<engine::ParticleSystem>()) {
                if (m.hits >= 0 && ps->playCount() != m.hits) m.hitAt = now_;
                m.hits = ps->playCount();
            }
    }
    m.position = position;
    const float flash = std::clamp(1 - (now_ - m.hitAt) / kFlashSeconds, 0.0f, 1.0f) * 0.85f;
    Pose pose = PoseCreature(kind, in, m.cycle, now_);
    Matrix4 at = carry_ * WorldMatrix(o.transform());
    if (!in.captured) AddShadow(position, kind == Creature::Grumbler ? 0.75f : 0.6f * o.transform().lossyScale().x);
    const std::string key = std::string(kind == Creature::Grumbler ? "grumbler " : "zorblin ") + ColourKey(body) + " ";
    for (int i = 0; i < kCreaturePieces; ++i) {
        auto piece = static_cast<CreaturePiece>(i);
        int mesh = MeshFor(key + std::to_string(i), [kind, piece, body] { return BuildCreaturePiece(kind, piece, body); });
        Matrix4 placed = at * CreaturePieceMatrix(kind, pose, piece);
        Add(mesh, placed, Color::white(), 1, flash);
        m.pieceMeshes[static_cast<size_t>(i)] = mesh;
        m.pieces[static_cast<size_t>(i)] = placed;
    }
}

void WorldPainter::AddRenderer(engine::Renderer& r) {
    Color color = ShownColor(r);
    target_ = &opaque_;
    targetSee_ = &see_;
    if (AddModel(r, color)) return;
    Add(static_cast<int>(r.shape), carry_ * WorldMatrix(r.transform()), color);
}

void WorldPainter::AddCarried() {
    for (const Carried& c : carried_) {
        carry_ = Matrix4::identity();
        for (const CatHead& cat : heads_)
            if (cat.cat == c.cat) carry_ = c.right ? cat.rightPaw : cat.leftPaw;
        AddRenderer(*c.renderer);
    }
    carry_ = Matrix4::identity();
}

void WorldPainter::AddAccessories() {
    if (heads_.empty()) return;
    for (engine::Renderer* r : engine::Object::FindObjectsOfType<engine::Renderer>()) {
        if (!r->enabled()) continue;
        const Object& o = r->object();
        Accessory kind = AccessoryFor(o.name);
        const Object* parent = o.Parent();
        if (kind == Accessory::None || !parent) continue;
        for (const CatHead& head : heads_) {
            if (head.cat != parent) continue;
            target_ = head.showcase ? &showcase_ : &opaque_;
            targetSee_ = head.showcase ? &showcaseSee_ : &see_;
            Color color = ShownColor(*r);
            Add(MeshFor("accessory " + std::to_string(static_cast<int>(kind)) + ColourKey(color),
                        [kind, color] { return BuildAccessory(kind, color); }),
                head.head, Color::white());
        }
    }
    target_ = &opaque_;
    targetSee_ = &see_;
}

void WorldPainter::AddEffects() {
    // Where enemies were defeated: a white flash of the enemy, then a ring of soft balls swelling and fading.
    for (auto it = effects_.begin(); it != effects_.end();) {
        if (it->kind == Effect::Kind::Flash) {
            // The struck enemy, white and swelling for a moment where it stood.
            float t = (now_ - it->start) / kFlashSeconds;
            if (t > 1 || t < 0) {
                it = effects_.erase(it);
                continue;
            }
            Matrix4 swell = Matrix4::Translate(it->at) * Matrix4::Scale(Vector3::one() * (1 + 0.25f * t)) *
                            Matrix4::Translate(it->at * -1.0f);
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
        look_.sceneLight = true;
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
    forward_ = rotation * Vector3::forward();
    Matrix4 view = Matrix4::TRS(eye_, rotation, Vector3::one()).Inverse();
    float aspect = static_cast<float>(width) / static_cast<float>(height > 0 ? height : 1);
    viewProj_ = Matrix4::Perspective(camera->fieldOfView, aspect, camera->nearClipPlane, camera->farClipPlane) * view;
}

void WorldPainter::SetUpProgram() {
    glUseProgram(program_);
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, viewProj_.m);
    ToneLight tone = ToneFor(look_);
    Vector3 sunDir = look_.sunDirection.Normalized();
    Vector3 fillDir{0, -1, 0};
    Color fill{0, 0, 0, 1};
    if (!look_.sceneLight) {
        // No light of the scene's own (the menus): a key light from the front left of what the
        // camera looks at, and a weaker fill from the right.
        sunDir = (forward_ + cameraRight_ * 0.7f - cameraUp_ * 0.6f).Normalized();
        fillDir = (forward_ * 0.6f - cameraRight_ * 1.0f - cameraUp_ * 0.1f).Normalized();
        fill = {0.3f, 0.32f, 0.36f, 1};
    }
    glUniform3f(uSunDir_, sunDir.x, sunDir.y, sunDir.z);
    glUniform3f(uSun_, tone.sun.r, tone.sun.g, tone.sun.b);
    glUniform3f(uFillDir_, fillDir.x, fillDir.y, fillDir.z);
    glUniform3f(uFill_, fill.r, fill.g, fill.b);
    glUniform3f(uAmbient_, tone.ambient.r, tone.ambient.g, tone.ambient.b);
    glUniform1f(uFloor_, tone.floor);
    glUniform1f(uExposure_, tone.exposure);
    glUniform3f(uFog_, look_.sky.r, look_.sky.g, look_.sky.b);
    glUniform3f(uEye_, eye_.x, eye_.y, eye_.z);
}

void WorldPainter::DrawItems(std::vector<Item>& items, bool opaque) {
    if (items.empty()) return;
    if (opaque) {
        // Front to back by batches: each mesh's batch at its nearest item, the ground last.
        std::unordered_map<int, float> nearest;
        for (const Item& i : items) {
            auto [it, fresh] = nearest.emplace(i.mesh, i.depth);
            if (!fresh) it->second = std::min(it->second, i.depth);
        }
        std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
            bool ua = meshes_[static_cast<size_t>(a.mesh)].underAll, ub = meshes_[static_cast<size_t>(b.mesh)].underAll;
            if (ua != ub) return ub;
            if (a.mesh != b.mesh) {
                float da = nearest[a.mesh], db = nearest[b.mesh];
                return da != db ? da < db : a.mesh < b.mesh;
            }
            return a.depth < b.depth;
        });
    } else {
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
    }
    size_t start = 0;
    while (start < items.size()) {
        size_t end = start;
        while (end < items.size() && items[end].mesh == items[start].mesh) ++end;
        const Mesh& mesh = meshes_[static_cast<size_t>(items[start].mesh)];
        if (mesh.count > 0) {
            instanceData_.clear();
            for (size_t k = start; k < end; ++k) {
                const Item& it = items[k];
                Matrix4 normal = it.model.Inverse().Transpose();
                instanceData_.insert(instanceData_.end(), it.model.m, it.model.m + 16);
                for (int c = 0; c < 3; ++c)
                    for (int r = 0; r < 3; ++r) instanceData_.push_back(normal(r, c));
                instanceData_.insert(instanceData_.end(), {it.color.r, it.color.g, it.color.b, it.color.a, it.lit, it.flash,
                                                           mesh.twoSided ? 1.0f : 0.0f, 0.0f});
            }
            glBindBuffer(GL_ARRAY_BUFFER, instances_);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)),
                         instanceData_.data(), GL_STREAM_DRAW);
            if (mesh.twoSided) glDisable(GL_CULL_FACE);
            else glEnable(GL_CULL_FACE);
            glBindVertexArray(mesh.vao);
            if (mesh.ibo)
                glDrawElementsInstanced(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(end - start));
            else
                glDrawArraysInstanced(GL_TRIANGLES, 0, mesh.count, static_cast<GLsizei>(end - start));
            ++drawCalls_;
            triangles_ += (mesh.ibo ? mesh.triangles : mesh.count / 3) * static_cast<int>(end - start);
        }
        start = end;
    }
}

void WorldPainter::DrawRibbons() {
    std::vector<MeshVertex> strip = std::move(trails_);
    trails_.clear();
    auto ribbon = [&](Vector3 a, Vector3 b, float wa, float wb, Color ca, Color cb) {
        // Widened across the segment, square to the line of sight.
        Vector3 side = Vector3::Cross(b - a, ((a + b) * 0.5f - eye_)).Normalized();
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
        if (m.seen != frame_ || m.trailCount < 2) continue;
        for (int i = 0; i + 1 < m.trailCount; ++i) {
            float t0 = static_cast<float>(i) / 3.0f, t1 = static_cast<float>(i + 1) / 3.0f;
            ribbon(m.trail[static_cast<size_t>(i)], m.trail[static_cast<size_t>(i + 1)], 0.3f * (1 - t0), 0.3f * (1 - t1),
                   Color{1, 0.95f, 0.5f, 0.8f * (1 - t0)}, Color{1, 0.95f, 0.5f, 0.8f * (1 - t1)});
        }
    }
    if (strip.empty()) return;
    Mesh& mesh = meshes_[static_cast<size_t>(ribbon_)];
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(strip.size() * sizeof(MeshVertex)), strip.data(),
                 GL_STREAM_DRAW);
    mesh.count = static_cast<GLsizei>(strip.size());
    mesh.triangles = mesh.count / 3;
    std::vector<Item> one{{ribbon_, Matrix4::identity(), Color::white(), 0, 0, 0}};
    DrawItems(one, false);
}

void WorldPainter::DrawParticles() {
    std::vector<MeshVertex> sparks;
    uint32_t system = 0;
    for (engine::ParticleSystem* ps : engine::Object::FindObjectsOfType<engine::ParticleSystem>()) {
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
            float phase = std::fmod(realNow_ / cycle + Hash(seed), 1.0f);
            Vector3 dir{Hash(seed + 1) * 2 - 1, Hash(seed + 2) * 1.2f, Hash(seed + 3) * 2 - 1};
            Vector3 p = origin + dir.Normalized() * (phase * 0.9f);
            if (blood) p.y -= 1.6f * phase * phase;  // drops fall as they fly
            Color c = ps->startColor;
            if (blood) c = Color{0.75f, 0.05f, 0.08f, 1};
            if (confetti) {
                const Color hues[] = {{1, 0.4f, 0.4f, 1}, {1, 0.85f, 0.3f, 1}, {0.4f, 0.8f, 1, 1}, {0.6f, 1, 0.5f, 1}};
                c = hues[i % 4];
            }
            c.a = 1 - phase * 0.6f;
            float s = kSparkSize * (blood ? 0.8f : 1.0f) * (1 - phase * 0.7f);
            Vector3 r = cameraRight_ * s, u = cameraUp_ * s, n = (eye_ - p).Normalized();
            sparks.insert(sparks.end(), {MeshVertex{p - r - u, n, c}, MeshVertex{p - r + u, n, c}, MeshVertex{p + r + u, n, c},
                                         MeshVertex{p - r - u, n, c}, MeshVertex{p + r + u, n, c}, MeshVertex{p + r - u, n, c}});
        }
    }
    if (sparks.empty()) return;
    Mesh& mesh = meshes_[static_cast<size_t>(ribbon_)];
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sparks.size() * sizeof(MeshVertex)), sparks.data(),
                 GL_STREAM_DRAW);
    mesh.count = static_cast<GLsizei>(sparks.size());
    mesh.triangles = mesh.count / 3;
    std::vector<Item> one{{ribbon_, Matrix4::identity(), Color::white(), 0, 0, 0}};
    DrawItems(one, false);
}

}  // namespace desktop
