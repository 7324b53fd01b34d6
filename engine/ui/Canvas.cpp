/*
 * Works out a canvas's scale and its rank in the draw order. Enabling stamps the canvas from a
 * process-wide counter, and DrawsBelow falls back on that stamp when sorting orders tie.
 * ScaleFactor reads the screen size on each call, so a resize needs no notice.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Screen.h"

namespace engine {
namespace {

uint64_t& EnableCount() {
    static uint64_t count = 0;
    return count;
}

}  // namespace

void Canvas::OnEnable() { enabledSerial_ = ++EnableCount(); }

float Canvas::ScaleFactor() const {
    // A degenerate reference resolution cannot scale anything: draw 1:1.
    if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0)) return 1.0f;
    const float widthRatio = static_cast<float>(Screen::width()) / referenceResolution.x;
    const float heightRatio = static_cast<float>(Screen::height()) / referenceResolution.y;
    if (scaleMode == ScaleMode::FitInside) return std::min(widthRatio, heightRatio);
    const float match = matchWidthOrHeight >= 0.0f ? std::min(matchWidthOrHeight, 1.0f) : 0.0f;  // NaN reads 0
    const float logWidth = std::log2(widthRatio);
    const float logHeight = std::log2(heightRatio);
    // On a 3840x1080 screen with a 1920x1080 reference the ratios are 2 and 1, their logs 1 and 0;
    // a match of 0.5 gives 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

bool Canvas::DrawsBelow(const Canvas& a, const Canvas& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.enabledSerial_ < b.enabledSerial_;
}

Canvas* Canvas::parentCanvas() const {
    const Object* parent = object().Parent();
    return parent ? parent->GetComponentInParent<Canvas>() : nullptr;
}

}  // namespace engine
