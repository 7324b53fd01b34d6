#pragma once
// The window's layout rules as scene data: the reference canvas (1920 x 1080,
// scaled to fit inside the screen), the safe margin, the corners the
// on-screen kit owns when it shows, button sizes, and the ranks that order
// the UI's layers (higher on top; a panel opened later over another of the
// same rank draws above it).

#include "engine/math/Vector2.h"

namespace engine {
class Object;
}

namespace scenes::layout {

// --- the reference canvas
inline constexpr float kWidth = 1920, kHeight = 1080;
inline constexpr float kMargin = 24;  // from every screen edge
inline constexpr float kGap = 16;     // between buttons
inline constexpr float kMinButton = 88;
// The on-screen kit, from the bottom corners: the stick's square at the left,
// the buttons' column at the right. Nothing else sits there.
inline constexpr engine::Vector2 kKitStick{378, 378};
inline constexpr engine::Vector2 kKitButtons{189, 394};

// --- anchors: where an element hangs from its parent (and which of its points sits there)
inline constexpr engine::Vector2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1};
inline constexpr engine::Vector2 kLeft{0, 0.5f}, kCentre{0.5f, 0.5f}, kRight{1, 0.5f};
inline constexpr engine::Vector2 kBottomLeft{0, 0}, kBottom{0.5f, 0}, kBottomRight{1, 0};

// --- ranks of the UI's layers, in the order of importance
inline constexpr int kHudRank = 0;
inline constexpr int kPanelRank = 10;     // stand and shop panels, offers
inline constexpr int kAdTimerRank = 20;   // the ad timers' panels
inline constexpr int kTutorialRank = 30;
inline constexpr int kPauseRank = 40;     // the pause menu: modal
inline constexpr int kModalRank = 50;     // the ad service's own panels: modal
inline constexpr int kOverlayRank = 100;  // consent and loading

// Hangs the element from `at` of its parent, by the same point of its own rect.
void Anchor(engine::Object* element, engine::Vector2 at);
// Makes the element a layer of its own at `rank` (a nested canvas).
void Layer(engine::Object* element, int rank);
// Makes the element cover its parent (the screen under a root canvas).
void Fill(engine::Object* element);

}  // namespace scenes::layout
