/*
 * Answers questions about the screen as it stands: where a press at an element's centre lands,
 * which buttons overlap, and whether drawn text keeps to its rect. The press checks ask
 * UiEvents::HitAt and climb the parents of what it hits; the text checks turn font size and wrap
 * width into a pixel size through a TextMeasure. PressableButtons and DrawnLabels walk the
 * canvases to gather lists, and a button list feeds ButtonOverlap and TextOverlap, which
 * dereference each entry's UiRect unchecked. Nothing is stored between calls, and the pointers
 * returned are borrowed from the engine. Rects count y upwards from the bottom; messages count it
 * from the top.
 */
#include "app/scenario/ScreenChecks.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/scenario/ObjectPath.h"
#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/math/NumberText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiRect.h"

namespace app {
namespace {

// DejaVu Sans: advance widths of the printable ASCII characters (32..126) in thousandths of
// an em, and the line height the window steps wrapped lines by.
constexpr int kAdvance[95] = {
    318, 401, 460, 838, 636, 950, 780, 275, 390, 390, 500, 838, 318, 361, 318, 337,  //
    636, 636, 636, 636, 636, 636, 636, 636, 636, 636, 337, 337, 838, 838, 838, 531,  //
    1000, 684, 686, 698, 770, 632, 575, 775, 752, 295, 295, 656, 557, 863, 748, 787,  //
    603, 787, 695, 635, 611, 732, 684, 989, 685, 611, 685, 390, 337, 390, 838, 500,  //
    500, 613, 635, 550, 635, 615, 352, 635, 634, 278, 278, 579, 278, 974, 634, 612,  //
    635, 635, 411, 521, 392, 634, 592, 818, 592, 592, 525, 636, 337, 636, 838};
constexpr float kLineHeight = 1.165f;  // em
constexpr int kWideGlyph = 1000;      // anything outside ASCII: a wide letter, so no text is passed as fitting too easily
// A rect may be this many pixels short of its text before the text counts as spilling (rounding).
constexpr float kSlack = 0.5f;

// Sums whole thousandths of an em and scales once at the end, so no rounding builds up along the
// word. "Hi" is 752 + 278 = 1030 units, which at 20 px makes 20.6 px.
float WordWidth(std::string_view word, float pixelSize) {
    int units = 0;
    for (size_t i = 0; i < word.size(); ++i) {
        const auto c = static_cast<unsigned char>(word[i]);
        // Control characters, a tab among them, fail this test and count as a wide glyph. UTF-8
        // continuation bytes add nothing, so a two-byte letter adds 1000 once.
        if (c >= 32 && c < 127) units += kAdvance[c - 32];
        else if ((c & 0xC0) != 0x80) units += kWideGlyph;  // the first byte of a UTF-8 sequence
    }
    return static_cast<float>(units) * pixelSize / 1000.0f;
}

// Rounds to a tenth of a pixel, for messages only: 20.58 reads as 20.6. Comparisons use the
// unrounded values.
std::string Pixels(float v) { return engine::FormatFloat(std::round(v * 10.0f) / 10.0f); }

// From the top-left, as `tap X Y` takes it.
std::string PointText(engine::Vector2 p) {
    return fmt::format("({}, {})", Pixels(p.x), Pixels(static_cast<float>(engine::Screen::height()) - p.y));
}

// An object counts as inside itself, and a null `inner` is inside nothing.
bool InsideOf(const engine::Object* inner, const engine::Object& outer) {
    for (const engine::Object* o = inner; o; o = o->Parent())
        if (o == &outer) return true;
    return false;
}

// A canvas's tree in drawing order; a canvas nested in it is a layer of its own, walked apart.
template <class Visit>
void WalkDrawn(const engine::Object& o, const Visit& visit, bool layerRoot = true) {
    // Only the canvas the walk starts from passes here. The callers start a walk from each canvas
    // in the draw order, so going down into a nested one would list its elements twice.
    if (!layerRoot && o.GetComponent<engine::Canvas>()) return;
    visit(o);
    for (const engine::Transform* child : o.transform().Children()) {
        const engine::Object& c = child->object();
        // Skipping a child skips its whole subtree. The starting object is not tested, so the
        // caller must pass one that is alive and active.
        if (!c.IsDestroyed() && c.activeInHierarchy()) WalkDrawn(c, visit, false);
    }
}

}  // namespace

// --- presses

std::optional<std::string> PressProblem(const engine::Object& object) {
    // The object's own state is checked before the screen's, so the message names the nearest
    // cause, and HitAt is asked only about a point that is on the screen.
    if (!object.activeInHierarchy()) return fmt::format("'{}' is inactive", PathOf(object));
    const auto* rect = object.GetComponent<engine::UiRect>();
    if (!rect) return fmt::format("'{}' has no UiRect", PathOf(object));
    const engine::Rect r = rect->ScreenRect();
    if (r.width <= 0 || r.height <= 0) return fmt::format("'{}' has an empty rect on screen", PathOf(object));
    const engine::Vector2 centre = r.center();
    const std::string at = "a press at its centre " + PointText(centre);
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    // The far edges are outside: on a screen 1920 wide, x = 1919.5 is on it and x = 1920 is off.
    if (centre.x < 0 || centre.y < 0 || centre.x >= w || centre.y >= h)
        return fmt::format("{} is off the {}x{} screen", at, engine::Screen::width(), engine::Screen::height());
    engine::UiEvents::Hit hit = engine::UiEvents::HitAt(centre);
    // A cover is reported ahead of any target, and its text goes into the message as it is.
    if (!hit.cover.empty()) return fmt::format("{} goes to {}", at, hit.cover);
    if (!hit.target) return fmt::format("{} reaches nothing: no element there takes a press", at);
    // A hit on a child, such as a caption inside a button, still counts as reaching the object.
    if (InsideOf(hit.target, object)) return std::nullopt;
    return fmt::format("{} reaches '{}'", at, PathOf(*hit.target));
}

// Climbs from the element hit, because a press on a modal panel often lands on something within
// it. The first ancestor that fills the canvas's area settles the answer; reaching a root canvas
// first, or running out of parents, gives false.
bool BehindScreenPanel(const engine::Object& object) {
    const auto* rect = object.GetComponent<engine::UiRect>();
    if (!rect) return false;
    engine::UiEvents::Hit hit = engine::UiEvents::HitAt(rect->ScreenRect().center());
    if (!hit.target || InsideOf(hit.target, object)) return false;
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    for (const engine::Object* o = hit.target; o; o = o->Parent()) {
        const engine::Canvas* canvas = o->GetComponent<engine::Canvas>();
        // A root canvas's own rect is the screen: it is a panel only when it takes presses itself.
        if (canvas && !canvas->parentCanvas() && o != hit.target) return false;
        const auto* panel = o->GetComponent<engine::UiRect>();
        if (!panel) continue;
        // The screen as the canvas lays it out: its reference rectangle, centred (on a screen
        // of another shape the bands beside it stay empty).
        float fillW = w, fillH = h;
        // On a 2400x1080 screen with a 1920x1080 reference at scale 1, fillW is 1920 and `left`
        // becomes 240.5, so a panel spanning x 240 to 2160 passes as filling. The min keeps a
        // reference larger than the screen from asking for more than the screen.
        if (const engine::Canvas* root = panel->canvas()) {
            fillW = std::min(w, root->referenceResolution.x * root->ScaleFactor());
            fillH = std::min(h, root->referenceResolution.y * root->ScaleFactor());
        }
        const engine::Rect r = panel->ScreenRect();
        // The extra half pixel forgives rounding at each edge.
        const float left = (w - fillW) * 0.5f + 0.5f, bottom = (h - fillH) * 0.5f + 0.5f;
        // If the object is itself within the filling panel, the press was taken by a neighbour on
        // the same panel, so the object is not behind it.
        if (r.x <= left && r.y <= bottom && r.xMax() >= w - left && r.yMax() >= h - bottom)
            return !InsideOf(&object, *o);
    }
    return false;
}

std::vector<const engine::Object*> PressableButtons(bool interactableOnly) {
    std::vector<const engine::Object*> out;
    for (engine::Canvas* canvas : engine::UiEvents::CanvasesInDrawOrder())
        WalkDrawn(canvas->object(), [&](const engine::Object& o) {
            // The overlap checks read the rect of every listed button without a null test, so this
            // condition must stay.
            if (!o.GetComponent<engine::UiRect>()) return;
            for (const engine::Button* b : o.GetComponents<engine::Button>())
                if (interactableOnly ? b->IsClickable() : b->IsActiveAndEnabled()) {
                    out.push_back(&o);
                    // Leaves the visitor after the first match, so an object with several buttons
                    // is listed once.
                    return;
                }
        });
    return out;
}

// Rects that only touch have zero width or height in common and give the default Rect. Spans 0 to
// 100 and 90 to 200 share a width of 10.
engine::Rect Intersection(const engine::Rect& a, const engine::Rect& b) {
    const float x = std::max(a.xMin(), b.xMin()), y = std::max(a.yMin(), b.yMin());
    const float w = std::min(a.xMax(), b.xMax()) - x, h = std::min(a.yMax(), b.yMax()) - y;
    return w > 0 && h > 0 ? engine::Rect{x, y, w, h} : engine::Rect{};
}

std::string AreaText(const engine::Rect& r) { return Pixels(r.width) + " x " + Pixels(r.height) + " px"; }

// Both `button` and the entries of `buttons` must have a UiRect.
std::optional<std::string> ButtonOverlap(const engine::Object& button, const std::vector<const engine::Object*>& buttons) {
    const engine::Rect mine = button.GetComponent<engine::UiRect>()->ScreenRect();
    for (const engine::Object* other : buttons) {
        if (other == &button || InsideOf(other, button) || InsideOf(&button, *other)) continue;
        const engine::Rect both = Intersection(mine, other->GetComponent<engine::UiRect>()->ScreenRect());
        // Both sides must reach a pixel: a shared strip of 40 x 0.5 px is ignored.
        if (both.width >= 1 && both.height >= 1) return fmt::format("overlaps '{}' by {}", PathOf(*other), AreaText(both));
    }
    return std::nullopt;
}

// --- text

engine::Vector2 ApproximateTextSize(const std::string& text, float pixelSize, float wrapWidth) {
    // Takes one word per turn and grows the line greedily. "Hi Hi" at 10 px has words of 10.3 and
    // a space of 3.18, 23.78 in all: with a wrap width of 20 it becomes two lines, 10.3 wide and
    // 23.3 high.
    const float space = WordWidth(" ", pixelSize);
    float widest = 0, line = 0;
    bool started = false;  // the line has a word, perhaps an empty one between two spaces
    int lines = 1;
    size_t at = 0;
    // Lines break at '\n' and, past the wrap width, at the space before the word that spills
    // (that space goes); every other space shows, leading ones too.
    while (at <= text.size()) {
        // `at` may equal the size here, which yields one last empty word. That is how an empty
        // text still gets one line, "a " keeps its trailing space, and "a\n" counts two lines.
        size_t end = text.find_first_of(" \n", at);
        if (end == std::string::npos) end = text.size();
        const float word = WordWidth(std::string_view(text).substr(at, end - at), pixelSize);
        if (!started) {
            line = word;
            started = true;
        } else if (line + space + word > wrapWidth && line > 0) {
            // The `line > 0` test keeps leading spaces with their word: " Hi" at 10 px and wrap
            // width 5 stays one line of 13.48, not a blank line followed by the word.
            widest = std::max(widest, line);
            line = word;
            ++lines;
        } else {
            line += space + word;
        }
        if (end < text.size() && text[end] == '\n') {
            widest = std::max(widest, line);
            line = 0;
            started = false;
            ++lines;
        }
        at = end + 1;
    }
    widest = std::max(widest, line);
    return {widest, static_cast<float>(lines) * kLineHeight * pixelSize};
}

std::optional<std::string> TextFitProblem(const engine::TextLabel& label, const TextMeasure& measure) {
    const auto* rect = label.object().GetComponent<engine::UiRect>();
    const std::string text = label.DisplayedText();
    if (!rect || text.empty()) return std::nullopt;
    const engine::Rect r = rect->ScreenRect();
    // The font follows the vertical scale: size 24 at a scale of 1.5 is measured at 36 px.
    const float pixelSize = label.fontSize * rect->ScreenScale().y;
    if (pixelSize < 1) return std::nullopt;  // the window draws no text that small
    // An empty rect would give a wrap width of zero, so at least one pixel is passed.
    const engine::Vector2 size = measure(text, pixelSize, std::max(1.0f, r.width));
    // With the default measure, width fails only when a word, with any spaces leading it, is wider
    // than the rect; other excess wraps and shows up as height.
    if (size.x <= r.width + kSlack && size.y <= r.height + kSlack) return std::nullopt;
    return fmt::format("the text \"{}\" at {} px takes {} x {} px, its rect is {} x {}", text, Pixels(pixelSize),
                       Pixels(size.x), Pixels(size.y), Pixels(r.width), Pixels(r.height));
}

// The label must have a UiRect; TextOverlap checks that first. Text larger than its rect spills
// equally on both sides: 100 px of text in a rect 80 wide at x = 100 starts at x = 90.
engine::Rect TextBox(const engine::TextLabel& label, const TextMeasure& measure) {
    const auto* rect = label.object().GetComponent<engine::UiRect>();
    const engine::Rect r = rect->ScreenRect();
    const float pixelSize = label.fontSize * rect->ScreenScale().y;
    const engine::Vector2 size = measure(label.DisplayedText(), pixelSize, std::max(1.0f, r.width));
    // Centred in its rect, as the window draws it.
    return {r.x + (r.width - size.x) * 0.5f, r.y + (r.height - size.y) * 0.5f, size.x, size.y};
}

std::optional<std::string> TextOverlap(const engine::TextLabel& label, const std::vector<const engine::Object*>& buttons,
                                       const TextMeasure& measure) {
    if (!label.object().GetComponent<engine::UiRect>() || label.DisplayedText().empty()) return std::nullopt;
    // Tests the text's own box, not the label's rect, so a wide rect whose empty margin crosses a
    // button is no overlap.
    const engine::Rect text = TextBox(label, measure);
    for (const engine::Object* button : buttons) {
        if (InsideOf(&label.object(), *button)) continue;  // the button's own caption
        const engine::Rect both = Intersection(text, button->GetComponent<engine::UiRect>()->ScreenRect());
        if (both.width >= 1 && both.height >= 1)
            return fmt::format("the text \"{}\" lies on '{}' by {}", label.DisplayedText(), PathOf(*button),
                               AreaText(both));
    }
    return std::nullopt;
}

std::vector<const engine::TextLabel*> DrawnLabels() {
    std::vector<const engine::TextLabel*> out;
    for (engine::Canvas* canvas : engine::UiEvents::CanvasesInDrawOrder())
        WalkDrawn(canvas->object(), [&](const engine::Object& o) {
            const auto* label = o.GetComponent<engine::TextLabel>();
            // Labels dropped for lack of a rect or text are ones for which TextFitProblem and
            // TextOverlap would return nullopt anyway.
            if (label && label->enabled() && !label->DisplayedText().empty() && o.GetComponent<engine::UiRect>())
                out.push_back(label);
        });
    return out;
}

}  // namespace app
