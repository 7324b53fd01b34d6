#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"

namespace engine {

float Canvas::ScaleFactor() const {
    // A degenerate reference resolution cannot scale anything: draw 1:1.
    if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0)) return 1.0f;
    const float match = matchWidthOrHeight >= 0.0f ? std::min(matchWidthOrHeight, 1.0f) : 0.0f;  // NaN reads 0
    const float logWidth = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace engine
