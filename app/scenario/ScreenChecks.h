#pragma once
// What the player meets on the screen: whether a press reaches an element,
// and whether a label's text fits its rect. `expect hit` and the layout test
// of every screen share these.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {
class Object;
class TextLabel;
}  // namespace engine

namespace app {

// --- presses
// Why a press at the centre of the object's rect on screen does not reach it (or an element
// inside it), naming what takes the press instead; nullopt when it does.
std::optional<std::string> PressProblem(const engine::Object& object);
// Whether a press at the object's centre goes to a panel that fills the screen, drawn over it
// (settings, a confirmation, the pause menu): such a panel is modal, and what is under it is
// meant to wait.
bool BehindScreenPanel(const engine::Object& object);
// The first of `buttons` (not the button itself, nor one inside it or around it) whose rect
// overlaps the button's by a pixel or more, named with the overlap; nullopt when none does.
std::optional<std::string> ButtonOverlap(const engine::Object& button, const std::vector<const engine::Object*>& buttons);
// The active, enabled, interactable buttons with a rect, on the canvases drawn, in draw order;
// with `interactableOnly` false, the ones drawn dimmed too.
std::vector<const engine::Object*> PressableButtons(bool interactableOnly = true);

// --- text
// The size a text takes in DejaVu Sans at `pixelSize`, wrapped at spaces to `wrapWidth` pixels
// as the window draws it (a word longer than the width stands on its own line, overflowing).
using TextMeasure = std::function<engine::Vector2(const std::string& text, float pixelSize, float wrapWidth)>;
// Headless: the font's advance widths and line height. The window may install its own.
engine::Vector2 ApproximateTextSize(const std::string& text, float pixelSize, float wrapWidth);
// Why the label's displayed text does not fit its rect on screen; nullopt when it fits
// (or the label has no rect, or no text).
std::optional<std::string> TextFitProblem(const engine::TextLabel& label,
                                          const TextMeasure& measure = ApproximateTextSize);
// The first of `buttons` (not one the label belongs to) that the label's text, as drawn, lies on.
std::optional<std::string> TextOverlap(const engine::TextLabel& label, const std::vector<const engine::Object*>& buttons,
                                       const TextMeasure& measure = ApproximateTextSize);
// Every active, enabled label with text on the canvases drawn, in draw order.
std::vector<const engine::TextLabel*> DrawnLabels();

}  // namespace app
