/*
 * Turns what an animator reports into joint rotations and a whole-model transform, and those into
 * a matrix for a given piece. For the cat, ReadCat gathers the inputs, SelectCatAction reduces
 * them to one action and PoseCat poses it; creatures go straight from their inputs to
 * PoseCreature. The functions keep no state between calls, so the caller supplies the cycle phase,
 * the clock and the time since the animator came back.
 */
#include "desktop/Poses.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"

namespace desktop {
namespace {

using engine::Matrix4;
using engine::Quaternion;
using engine::Vector3;

constexpr float kTau = 6.2831853f;

Quaternion Turn(float x, float y = 0, float z = 0) { return Quaternion::Euler(x, y, z); }
// The enum value is the slot in Pose::turn, which has 8 entries and is indexed without a bounds
// check, so a piece beyond that needs a larger array.
size_t Index(CatPiece p) { return static_cast<size_t>(p); }
size_t Index(CreaturePiece p) { return static_cast<size_t>(p); }

float Smooth(float t) {
    // The clamp lets callers pass times outside the phase: they get 0 or 1. In between the curve
    // eases at both ends, 0.25 giving about 0.16.
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Read right to left: the pivot moves to the origin, the turn is applied, and the pivot moves
// back, so the pivot itself stays put.
Matrix4 About(Vector3 pivot, const Quaternion& turn) {
    return Matrix4::Translate(pivot) * Matrix4::Rotate(turn) * Matrix4::Translate(pivot * -1.0f);
}

// The arm's swing, about the shoulder: wound back out to the right, the bat level, swept across the
// front to the left, back to rest.
Quaternion SwingArm(float t, float& trail, float& yawOut) {
    // Yaw runs from 0 to 100, on to -75, then back to 0. Each phase starts where the last one
    // ended, so an angle changed in one branch has to change in its neighbour too, or the arm
    // jumps. At t = 0.3, k is 0.5 and yaw 12.5.
    const float windUp = 0.2f, strike = 0.4f;
    float yaw = 0, pitch = 0;
    trail = 0;
    if (t < windUp) {
        float k = Smooth(t / windUp);
        yaw = 100 * k;
        pitch = -15 * k;
    } else if (t < strike) {
        float k = Smooth((t - windUp) / (strike - windUp));
        yaw = 100 - 175 * k;
        pitch = -15;
        trail = 1;
    } else {
        float k = Smooth((t - strike) / (kAttackSeconds - strike));
        yaw = -75 * (1 - k);
        pitch = -15 * (1 - k);
        trail = std::max(0.0f, 1 - k * 3);
    }
    yawOut = yaw;
    return Turn(0, yaw) * Turn(pitch);
}

}  // namespace

// --- the cat

CatInputs ReadCat(const engine::Animator& a) {
    CatInputs in;
    in.state = a.currentState();
    in.stateTime = a.stateTime();
    in.speed = a.GetFloat("Speed");
    // Without the parameter the cat counts as grounded, so freeFall alone cannot select Fall in
    // locomotion. sinceAnimating and showcase are not read here; the caller fills them in or they
    // stay at 10 and false.
    in.grounded = a.HasParameter("Grounded") ? a.GetBool("Grounded") : true;
    in.jump = a.GetBool("Jump");
    in.freeFall = a.GetBool("FreeFall");
    in.holding = a.GetBool("isHolding");
    in.animating = a.enabled();
    return in;
}

// The order is the priority: an animator switched off or just switched on outranks its state, and
// the named states outrank the speed.
CatAction SelectCatAction(const CatInputs& in) {
    if (!in.animating) return CatAction::Lying;
    if (in.sinceAnimating < kGetUpSeconds) return CatAction::GettingUp;
    if (in.state == "Attack") return CatAction::Attack;
    if (in.state == "JumpStart") return CatAction::Jump;
    if (in.state == "InAir") return in.jump ? CatAction::Jump : CatAction::Fall;
    if (in.state == "JumpLand") return CatAction::Land;
    // Locomotion (and any state the window does not know): by the parameters.
    if (!in.grounded && in.freeFall) return CatAction::Fall;
    if (in.speed < 0.1f) return CatAction::Idle;
    // The split lies midway, at 3.65: a speed of 3 walks, 4 runs.
    return in.speed < (kWalkSpeed + kRunSpeed) * 0.5f ? CatAction::Walk : CatAction::Run;
}

Pose PoseCat(const CatInputs& in, float cycle, float time) {
    Pose p;
    const CatAction action = SelectCatAction(in);
    const float s = std::sin(kTau * cycle);
    Vector3 offset{};
    Quaternion body{};
    Vector3 squash = Vector3::one();
    // Tail and head get their idle sway before the switch, so an action replaces just the pieces
    // it needs.
    p.turn[Index(CatPiece::Tail)] = Turn(0, 10 * std::sin(time * 2.1f), 0);
    p.turn[Index(CatPiece::Head)] = Turn(0, 0, 3 * std::sin(time * 1.4f));
    switch (action) {
        case CatAction::Idle:
            offset.y = 0.012f * std::sin(time * 2.5f);
            p.turn[Index(CatPiece::ArmL)] = Turn(0, 0, -6 - 3 * std::sin(time * 2.5f));
            p.turn[Index(CatPiece::ArmR)] = Turn(-10, 0, 6);
            if (in.showcase) p.turn[Index(CatPiece::ArmL)] = Turn(0, 0, -150 + 18 * std::sin(time * 6));  // a wave
            break;
        case CatAction::Walk:
        case CatAction::Run: {
            const bool run = action == CatAction::Run;
            const float k = std::clamp(in.speed / (run ? kRunSpeed : kWalkSpeed), 0.3f, 1.2f);
            const float legs = (run ? 50.0f : 32.0f) * k, arms = (run ? 40.0f : 22.0f) * k;
            p.turn[Index(CatPiece::LegL)] = Turn(-legs * s);
            p.turn[Index(CatPiece::LegR)] = Turn(legs * s);
            p.turn[Index(CatPiece::ArmL)] = Turn(arms * s);
            // The right arm carries the bat, so it swings less and is held slightly forward.
            p.turn[Index(CatPiece::ArmR)] = Turn(-arms * 0.6f * s - 10);
            p.turn[Index(CatPiece::Tail)] = Turn(run ? 25.0f : 0.0f, 12 * s, 0);
            // abs makes the body rise twice a cycle, once per step.
            offset.y = (run ? 0.09f : 0.045f) * std::abs(s);
            body = Turn(run ? 14.0f : 4.0f, 0, 3 * s);
            break;
        }
        case CatAction::Jump:
            p.turn[Index(CatPiece::LegL)] = Turn(-45);
            p.turn[Index(CatPiece::LegR)] = Turn(-25);
            p.turn[Index(CatPiece::ArmL)] = Turn(-150, 0, -15);
            p.turn[Index(CatPiece::ArmR)] = Turn(-120, 0, 15);
            p.turn[Index(CatPiece::Tail)] = Turn(30);
            squash = {0.94f, 1.1f, 0.94f};
            break;
        case CatAction::Fall: {
            const float flail = 15 * std::sin(time * 14);
            p.turn[Index(CatPiece::LegL)] = Turn(-15 + flail);
            p.turn[Index(CatPiece::LegR)] = Turn(10 - flail);
            p.turn[Index(CatPiece::ArmL)] = Turn(-160 + flail, 0, -30);
            p.turn[Index(CatPiece::ArmR)] = Turn(-160 - flail, 0, 30);
            p.turn[Index(CatPiece::Tail)] = Turn(-30);
            break;
        }
        case CatAction::Land: {
            const float k = 1 - std::clamp(in.stateTime / 0.3f, 0.0f, 1.0f);
            squash = {1 + 0.12f * k, 1 - 0.2f * k, 1 + 0.12f * k};
            p.turn[Index(CatPiece::ArmL)] = Turn(0, 0, -40 * k);
            p.turn[Index(CatPiece::ArmR)] = Turn(0, 0, 40 * k);
            break;
        }
        case CatAction::Attack: {
            float yaw = 0;
            p.turn[Index(CatPiece::ArmR)] = SwingArm(in.stateTime, p.batTrail, yaw);
            // The body follows with a quarter of the arm's yaw. The arm rides on the body, so the
            // two add up: 100 + 25 at full wind-up.
            body = Turn(0, yaw * 0.25f, 0);
            p.turn[Index(CatPiece::ArmL)] = Turn(-30, 0, -20);
            p.turn[Index(CatPiece::LegL)] = Turn(-15);
            p.turn[Index(CatPiece::LegR)] = Turn(12);
            break;
        }
        case CatAction::Lying:
        case CatAction::GettingUp: {
            // Knocked onto its back, limbs up; standing again as the animator runs.
            const float up = action == CatAction::Lying ? 0 : Smooth(in.sinceAnimating / kGetUpSeconds);
            // Halfway up, at 0.3 s, the body is tipped by -45 degrees and the lift is 0.14; at 0.6
            // s tilt, lift and limb angles have reached 0.
            body = Quaternion::Slerp(Turn(-90), Quaternion::identity(), up);
            offset.y = 0.28f * (1 - up);
            const float limbs = (1 - up) * (1 + 0.1f * std::sin(time * 3));
            p.turn[Index(CatPiece::LegL)] = Turn(-60 * limbs);
            p.turn[Index(CatPiece::LegR)] = Turn(-40 * limbs);
            p.turn[Index(CatPiece::ArmL)] = Turn(-120 * limbs, 0, -20 * limbs);
            p.turn[Index(CatPiece::ArmR)] = Turn(-100 * limbs, 0, 20 * limbs);
            p.turn[Index(CatPiece::Head)] = Turn(20 * (1 - up), 0, 10 * (1 - up));
            break;
        }
    }
    // Comes after the switch because it overwrites the arms of the chosen action. An attack keeps
    // its swing and its bat even while holding.
    if (in.holding && action != CatAction::Attack && action != CatAction::Lying) {
        // Both paws forward round what they carry; the bat is put away.
        p.turn[Index(CatPiece::ArmL)] = Turn(-80, 0, 0);
        p.turn[Index(CatPiece::ArmR)] = Turn(-80, 0, 0);
        p.showBat = false;
    }
    // Scale is applied first, then the rotation, then the offset, so the squash follows the
    // model's own axes and the lift stays vertical when the body is tipped.
    p.root = Matrix4::Translate(offset) * Matrix4::Rotate(body) * Matrix4::Scale(squash);
    return p;
}

Matrix4 CatPieceMatrix(const Pose& pose, CatPiece piece) {
    if (piece == CatPiece::Body) return pose.root;
    // The bat takes the right arm's pivot and turn to stay in the paw; its own slot in turn is not
    // read.
    const CatPiece joint = piece == CatPiece::Bat ? CatPiece::ArmR : piece;
    // The arms, the head and the tail ride on the body; the legs too, from the hips.
    return pose.root * About(CatPivot(joint), pose.turn[Index(joint)]);
}

// --- the enemies

Pose PoseCreature(Creature creature, const CreatureInputs& in, float cycle, float time) {
    Pose p;
    // Shrinks a Grumbler's steps, bob and sway: its legs swing 21 degrees instead of 30.
    const float heavy = creature == Creature::Grumbler ? 0.7f : 1.0f;
    const float s = std::sin(kTau * cycle);
    Vector3 offset{};
    Quaternion body{};
    if (in.captured) {
        // Dangling and wriggling, arms up.
        const float w = std::sin(time * 9);
        p.turn[Index(CreaturePiece::LegL)] = Turn(20 * w);
        p.turn[Index(CreaturePiece::LegR)] = Turn(-20 * w);
        p.turn[Index(CreaturePiece::ArmL)] = Turn(-150 + 15 * w, 0, -20);
        p.turn[Index(CreaturePiece::ArmR)] = Turn(-150 - 15 * w, 0, 20);
        body = Turn(0, 0, 8 * w);
        p.showBat = false;
    } else if (in.walking) {
        p.turn[Index(CreaturePiece::LegL)] = Turn(-30 * heavy * s);
        p.turn[Index(CreaturePiece::LegR)] = Turn(30 * heavy * s);
        p.turn[Index(CreaturePiece::ArmL)] = Turn(18 * s);
        p.turn[Index(CreaturePiece::ArmR)] = Turn(-12 * s - 10);
        offset.y = 0.06f * heavy * std::abs(s);
        body = Turn(4, 0, 6 * heavy * s);
    } else {
        offset.y = 0.015f * std::sin(time * 2);
    }
    if (in.swing >= 0 && !in.captured) {
        // An overhead chop: raised high, brought down in front.
        const float t = std::clamp(in.swing / 0.3f, 0.0f, 1.0f);
        // The raise takes the first 0.35 of the 0.3 s swing, from -60 to -160, and the chop ends
        // at -10; both halves meet at -160. Past 0.3 s the clamp holds the last arm angle until
        // swing goes negative.
        const float pitch = t < 0.35f ? -60 - 100 * Smooth(t / 0.35f) : -160 + 150 * Smooth((t - 0.35f) / 0.65f);
        p.turn[Index(CreaturePiece::ArmR)] = Turn(pitch, -15, 0);
        p.batTrail = t > 0.3f ? 1 - t : 0;
        // Multiplied on rather than assigned, so the lean keeps the walk's sway.
        body = body * Turn(t > 0.35f ? 10 : -6);
    }
    p.root = Matrix4::Translate(offset) * Matrix4::Rotate(body);
    return p;
}

Matrix4 CreaturePieceMatrix(Creature creature, const Pose& pose, CreaturePiece piece) {
    if (piece == CreaturePiece::Body) return pose.root;
    return pose.root * About(CreaturePivot(creature, piece), pose.turn[Index(piece)]);
}

}  // namespace desktop
