#pragma once
// A picture on the UI: a sprite tinted by a colour, optionally filled only in
// part (progress bars, cooldown rings). A raycast target catches the pointer.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Component {
public:
    Asset<Sprite> sprite;
    Color color = Color::white();
    bool raycastTarget = true;

    // --- fill: the drawn part, 0 (nothing) to 1 (whole)
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; NaN reads as 0.
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
