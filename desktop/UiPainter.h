#pragma once
// Draws the UI: every active canvas, nested ones too, in the order of
// Canvas::DrawsBelow, each element after its parent in hierarchy order. Images are
// tinted shapes (a sprite's icon, a panel without one, a left-to-right fill
// below 1), labels are centred text scaled with the canvas, and buttons
// without an image get a panel of their own; the button under the pointer
// lights up and one that is not interactable is dimmed. Images outside any
// canvas (health bars over the enemies) float over their object, and so do
// labels outside any canvas (the price over a base slot). A models' showcase
// held back by the world pass draws over the first screen-filling panel, under
// that panel's buttons; the coin effect is a burst of coins.

#include <unordered_map>

#include "engine/math/Vector2.h"
#include "engine/ui/Rect.h"

namespace engine {
class Object;
class Button;
}  // namespace engine

namespace desktop {

class Painter2D;
class WorldPainter;

class UiPainter {
public:
    // `pointer` is where the mouse is (screen pixels), for the hover light.
    void Draw(Painter2D& painter, WorldPainter& world, engine::Vector2 pointer);

    int drawnElements() const { return drawn_; }

private:
    void DrawWorldImages(Painter2D& painter, const WorldPainter& world);
    // `layerRoot`: the canvas being drawn; a canvas met further down draws as its own layer.
    void DrawElement(Painter2D& painter, const engine::Object& object, bool layerRoot);
    void DrawCoinBurst(Painter2D& painter, const engine::Object& object, const engine::Rect& rect);

    const engine::Button* hovered_ = nullptr;
    int frame_ = 0;
    struct Burst {
        float start;
        int seen;
    };
    std::unordered_map<const engine::Object*, Burst> bursts_;
    int drawn_ = 0;
};

}  // namespace desktop
