/*
 * Builds the frame's cats and creatures out of posed pieces, along with what the cats carry and
 * wear. AddCat and AddCreature compare the game object's state with the Memory kept for it, pose
 * the pieces and hand them to Add. AddCat also records head and paw matrices in heads_, which
 * AddCarried and AddAccessories look up, so both need the cats added first. Two members steer
 * where things land: target_ and targetSee_ choose the lists, and carry_ moves a held creature
 * with its paw.
 */
#include "desktop/WorldPainter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "desktop/WorldPass.h"
#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"

namespace desktop {

using engine::Color;
using engine::Matrix4;
using engine::Object;
using engine::Quaternion;
using engine::Vector3;
using namespace detail;

void WorldPainter::AddCat(engine::Renderer& r, Color fur) {
    Object& o = r.object();
    Memory& m = Remember(o);
    const engine::Animator* animator = o.GetComponent<engine::Animator>();
    const bool showcase = !o.GetComponent<engine::CharacterController>();
    CatInputs in = animator ? ReadCat(*animator) : CatInputs{};
    in.showcase = showcase;
    // Only the change from still to animating stamps the time, so sinceAnimating counts from the
    // start of the current spell.
    if (in.animating && !m.animating) m.animatingAt = now_;
    m.animating = in.animating;
    in.sinceAnimating = now_ - m.animatingAt;
    // The cap keeps a long gap between frames from throwing the cycle far ahead: a 2 second pause
    // counts as 0.1.
    const float dt = std::clamp(now_ - m.lastTime, 0.0f, 0.1f);
    m.lastTime = now_;
    const float stride = in.speed > (kWalkSpeed + kRunSpeed) * 0.5f ? 2.2f : 1.3f;
    // The cycle is a phase from 0 up to 1 that follows the distance covered. At speed 2.6 with a
    // stride of 1.3, a step of 0.05 seconds adds 0.1.
    m.cycle = std::fmod(m.cycle + dt * in.speed / stride, 1.0f);
    m.position = o.transform().position();

    std::string material = r.materials.empty() ? std::string() : r.materials.front().name;
    CatPattern pattern = PatternFor(material.empty() ? "GingerFur" : material);
    Pose pose = PoseCat(in, m.cycle, now_);
    Matrix4 at = WorldMatrix(o.transform());
    if (showcase) {
        // On show: turned three quarters to the camera, so the face and the tail both read.
        Vector3 p = PositionOf(at);
        // Only position and scale come from the object; its own rotation is replaced. The added
        // turn sways between -33 and -17.
        Quaternion face = YawTowards(p, eye_) * Quaternion::Euler(0, -25 + 8 * std::sin(now_ * 0.8f), 0);
        Vector3 scale = o.transform().lossyScale();
        at = Matrix4::TRS(p, face, scale);
        // From here on Add fills the showcase lists, and both pointers still aim there when the
        // function returns.
        target_ = &showcase_;
        targetSee_ = &showcaseSee_;
        // A soft backdrop behind the cat, two steps lighter or darker than its fur.
        const float lum = Luminance(fur);
        Color back = lum > 0.55f ? Color{0.16f, 0.2f, 0.32f, 0.95f} : Color{0.98f, 0.9f, 0.72f, 0.95f};
        Vector3 behind = p + (p - eye_).Normalized() * 1.2f + Vector3{0, 1.0f, 0};
        Matrix4 disc = Matrix4::TRS(behind, Quaternion::FromToRotation(Vector3::up(), (eye_ - behind).Normalized()),
                                    Vector3::one() * 1.9f);
        // Pushed directly rather than through Add, with a made-up depth instead of a measured one.
        // The floor disc's 1e5 likewise puts it ahead of nearer items in a far-to-near sort, so
        // they blend over it.
        backdrops_.push_back({softDisc_, disc, back, 1e6f, 0, 0});
        Matrix4 floor = Matrix4::TRS({p.x, p.y + 0.01f, p.z}, Quaternion::identity(), {0.8f, 1, 0.8f});
        showcaseSee_.push_back({softDisc_, floor, Color{0, 0, 0, 0.35f}, 1e5f, 0, 0});
    } else {
        AddShadow(m.position, 0.55f);
    }
    // Pattern, fur colour and piece number make up the key, so cats that share a look share
    // meshes. Anything else that comes to shape a piece has to join the key.
    const std::string key = "cat " + std::to_string(static_cast<int>(pattern)) + " " + ColourKey(fur) + " ";
    for (int i = 0; i < kCatPieces; ++i) {
        auto piece = static_cast<CatPiece>(i);
        if (piece == CatPiece::Bat && !pose.showBat) continue;
        int mesh = MeshFor(key + std::to_string(i), [piece, fur, pattern] { return BuildCatPiece(piece, fur, pattern); });
        // The fur colour goes into the mesh itself, so the tint is white; its full alpha also
        // sends the piece to the opaque list.
        Add(mesh, at * CatPieceMatrix(pose, piece), Color::white());
    }
    // What the paws carry sits where the game put it, in front of a cat standing with its paws
    // forward; it moves as the paws move from there (lying down, running).
    CatInputs standing;
    standing.holding = true;
    const Pose reference = PoseCat(standing, 0, 0);
    const Matrix4 toModel = at.Inverse();
    // Maps world space to world space: back into the cat's model space, out of the reference arm,
    // into the posed arm and to the world again. When the pose equals the reference, the terms
    // cancel and the item stays where the game put it.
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
            // Seven samples reach back 0.12 seconds in steps of 0.02. Early in the attack the
            // older ones all clamp to 0, so their quads shrink to nothing instead of showing an
            // arc from before the swing.
            past.stateTime = std::max(0.0f, in.stateTime - 0.02f * static_cast<float>(k));
            Matrix4 arm = at * CatPieceMatrix(PoseCat(past, m.cycle, now_), CatPiece::Bat);
            Vector3 tip = arm.MultiplyPoint3x4(tipLocal), grip = arm.MultiplyPoint3x4(gripLocal);
            if (k > 0) {
                Vector3 n = (eye_ - tip).Normalized();
                // Opacity falls in a line from the newest edge to the oldest: with batTrail at 1,
                // from 0.55 down to 0 at the sixth step. Neighbouring quads share the value at
                // their common edge, so no seam shows.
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
    // A captured creature counts as held only while it has a parent; without one it still gets a
    // shadow below.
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
            // The swing starts when the bat's collider goes from off to on. Storing the state
            // afterwards keeps a collider that stays on from restarting it each frame.
            if (on && !m.batOn) m.swingAt = now_;
            m.batOn = on;
        }
        if (now_ - m.swingAt < 0.35f) in.swing = now_ - m.swingAt;
        if (engine::Transform* fill = o.transform().Find("healthFill")) m.healthFill = fill->object().GetComponent<engine::Image>();
        if (engine::Transform* hit = o.transform().Find("hitParticle"))
            if (const auto* ps = hit->object().GetComponent<engine::ParticleSystem>()) {
                // A hit shows as a change in the particle system's play count. While hits is
                // negative the count is only recorded, so plays from before the first look cause
                // no flash.
                if (m.hits >= 0 && ps->playCount() != m.hits) m.hitAt = now_;
                m.hits = ps->playCount();
            }
    }
    m.position = position;
    // Fades in a line from 0.85 at the hit to 0 after kFlashSeconds; halfway through it is 0.425.
    const float flash = std::clamp(1 - (now_ - m.hitAt) / kFlashSeconds, 0.0f, 1.0f) * 0.85f;
    Pose pose = PoseCreature(kind, in, m.cycle, now_);
    // carry_ is applied after the world matrix, so a held creature follows the paw. Outside
    // AddCarried it has to be the identity.
    Matrix4 at = carry_ * WorldMatrix(o.transform());
    if (!in.captured) AddShadow(position, kind == Creature::Grumbler ? 0.75f : 0.6f * o.transform().lossyScale().x);
    const std::string key = std::string(kind == Creature::Grumbler ? "grumbler " : "zorblin ") + ColourKey(body) + " ";
    for (int i = 0; i < kCreaturePieces; ++i) {
        auto piece = static_cast<CreaturePiece>(i);
        int mesh = MeshFor(key + std::to_string(i), [kind, piece, body] { return BuildCreaturePiece(kind, piece, body); });
        Matrix4 placed = at * CreaturePieceMatrix(kind, pose, piece);
        Add(mesh, placed, Color::white(), 1, flash);
        // The mesh ids and placed matrices stay in the object's Memory, so the creature's last
        // drawn shape outlasts this call.
        m.pieceMeshes[static_cast<size_t>(i)] = mesh;
        m.pieces[static_cast<size_t>(i)] = placed;
    }
}

void WorldPainter::AddCarried() {
    for (const Carried& c : carried_) {
        // Starts from the identity for each item, so one whose cat is not in heads_ keeps its own
        // place instead of the previous item's paw.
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
            // Only a direct child of a cat drawn this frame is worn. It is placed by the head's
            // matrix, and its own transform is not used.
            if (head.cat != parent) continue;
            // An accessory goes to the same pair of lists as its cat, so the two are drawn
            // together.
            target_ = head.showcase ? &showcase_ : &opaque_;
            targetSee_ = head.showcase ? &showcaseSee_ : &see_;
            Color color = ShownColor(*r);
            Add(MeshFor("accessory " + std::to_string(static_cast<int>(kind)) + ColourKey(color),
                        [kind, color] { return BuildAccessory(kind, color); }),
                head.head, Color::white());
        }
    }
    // Restores the ordinary lists, since the last accessory may have left the showcase ones
    // selected.
    target_ = &opaque_;
    targetSee_ = &see_;
}

}  // namespace desktop
