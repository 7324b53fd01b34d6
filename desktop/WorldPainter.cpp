/*
 * Runs the world pass from set-up to shutdown. Draw reads the engine's state, sorts renderers into
 * item lists, then draws those lists in a fixed order: opaque, shadows, see-through, ribbons,
 * sparks. Models on show go last, either at the end of Draw or in a later DrawShowcase call when a
 * panel has to come between. memory_ carries what is known of objects across frames and, by what
 * drops out of it, tells which enemies were defeated. Init must succeed before the first Draw.
 */
#include "desktop/WorldPainter.h"

#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"

namespace desktop {

using engine::Color;
using engine::Matrix4;
using engine::Object;
using engine::Vector3;

// --- set-up

bool WorldPainter::Init(std::string& error) {
    if (!LinkProgram(error)) return false;
    glGenBuffers(1, &instances_);
    // These must be the first uploads: a shape's value doubles as its index in meshes_, as sphere_
    // below relies on.
    for (int i = 0; i < 8; ++i) Upload(BuildMesh(static_cast<engine::PrimitiveShape>(i)), false);
    // Starts empty; DrawStreamed fills it.
    ribbon_ = Upload(MeshData{{}, true}, false, true);
    sphere_ = static_cast<int>(engine::PrimitiveShape::Sphere);
    softDisc_ = MeshFor("soft disc", [] { return BuildSoftDisc(1); });
    glBindVertexArray(0);
    return true;
}

// Needs the GL context current. Clearing the lists and zeroing the ids keeps a second call from
// deleting anything twice.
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

// --- the frame

void WorldPainter::Draw(int width, int height, double realTime) {
    width_ = width;
    height_ = height;
    // Advanced before anything is added, because Remember stamps entries with this number and the
    // sweep below compares against it.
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
    // Without a camera the frame is just the cleared sky. frame_ has still moved on, so entries
    // from before the gap are later dropped without a defeat effect.
    if (!hasCamera_) return;

    opaque_.clear();
    see_.clear();
    shadows_.clear();
    showcase_.clear();
    showcaseSee_.clear();
    heads_.clear();
    enemiesAt_.clear();
    // The lists Add writes to at the start of each frame.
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
        // Looks through all ancestors, so parts nested deep in a held object are caught as well.
        // The hand's parent is taken as the cat.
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
        // Fires once. An enemy last seen in frame 10 gets its effects in frame 11; by frame 12 its
        // stamp is too old for this test and the entry is erased. AddEffects has already run by
        // now, so they first show in the next frame.
        if (m.enemy && m.seen == frame_ - 1 && m.healthFill && m.healthFill->fillAmount() <= 0.001f) {
            effects_.push_back({Effect::Kind::Flash, m.position, now_, m.pieceMeshes, m.pieces});
            effects_.push_back({Effect::Kind::Puff, m.position, now_, {}, {}});
        }
        // An object missing for a single frame keeps its memory as long as it still exists.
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
    // See-through items are still tested against the opaque depth but write none, so they cannot
    // cut holes in one another.
    glDepthMask(GL_FALSE);
    DrawItems(shadows_, false);
    DrawItems(see_, false);
    DrawRibbons();
    DrawParticles();
    // glClear obeys the depth mask, so leaving it off would stop the next depth clear from
    // working.
    glDepthMask(GL_TRUE);
    showcasePending_ = !showcase_.empty() || !showcaseSee_.empty();
    // When a panel is to lie beneath the models, the flag stays set for the later DrawShowcase
    // call.
    if (showcasePending_ && !showcaseOverPanel_) DrawShowcase();
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

// Sets its own viewport, program and depth state, since other drawing may have come in between.
// The pending flag makes a second call in the same frame do nothing.
void WorldPainter::DrawShowcase() {
    if (!showcasePending_ || !hasCamera_) return;
    showcasePending_ = false;
    glViewport(0, 0, width_, height_);
    SetUpProgram();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    // Forgets the world's depth, so that nothing in the scene can hide the models on show.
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

// Clip x and y are divided by w and mapped from -1..1 to pixels: x 0.5 with w 2 on a width of 800
// gives (0.25 + 1) * 0.5 * 800 = 500. Points off the screen are not clamped.
ScreenPoint WorldPainter::Project(Vector3 world) const {
    float clip[4];
    for (int row = 0; row < 4; ++row)
        clip[row] = viewProj_(row, 0) * world.x + viewProj_(row, 1) * world.y + viewProj_(row, 2) * world.z +
                    viewProj_(row, 3);
    // At or behind the eye the division has no meaning, so the position is a mere placeholder and
    // callers must check the depth first.
    if (clip[3] <= 1e-5f) return {{0, 0}, clip[3]};
    return {{(clip[0] / clip[3] + 1) * 0.5f * static_cast<float>(width_),
             (clip[1] / clip[3] + 1) * 0.5f * static_cast<float>(height_)},
            clip[3]};
}

// With no main camera the vectors and matrix of the last one stay in place, so hasCamera_ has to
// be checked before they are used.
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
    // Built with unit scale, so a scale on the camera's transform or its parents does not distort
    // the view.
    Matrix4 view = Matrix4::TRS(eye_, rotation, Vector3::one()).Inverse();
    float aspect = static_cast<float>(width) / static_cast<float>(height > 0 ? height : 1);
    viewProj_ = Matrix4::Perspective(camera->fieldOfView, aspect, camera->nearClipPlane, camera->farClipPlane) * view;
}

// Recurses to the root and multiplies parent before local, so a child's offset is turned and
// scaled by its parents.
Matrix4 WorldPainter::WorldMatrix(const engine::Transform& transform) {
    Matrix4 local = Matrix4::TRS(transform.localPosition(), transform.localRotation(), transform.localScale());
    if (const engine::Transform* parent = transform.parent()) return WorldMatrix(*parent) * local;
    return local;
}

Color WorldPainter::ShownColor(const engine::Renderer& renderer) {
    return renderer.materials.empty() ? renderer.color : renderer.materials.front().color;
}

// --- what is remembered

WorldPainter::Memory& WorldPainter::Remember(const Object& object) {
    Memory& m = memory_[&object];
    // The key is a bare address, which a new object may reuse after the old one is destroyed. The
    // handle tells them apart, and the newcomer starts with a blank memory.
    if (!m.object || m.object.get() != &object) {
        m = Memory{};
        m.object = const_cast<Object*>(&object);
        m.lastTime = now_;
        m.position = object.transform().position();
    }
    m.seen = frame_;
    return m;
}

}  // namespace desktop
