#pragma once
// The scenes' UI pieces, shared by every builder: elements (a rect and
// nothing else), flat panels, labels, buttons whose caption sits in a child
// "Text", and canvases.

#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "scenes/Layout.h"

namespace engine {
class Button;
class Object;
class TextLabel;
}  // namespace engine

namespace scenes {

inline constexpr engine::Color kButtonColor = engine::Color::FromBytes(70, 120, 200);
inline constexpr float kFontSize = 32;

// A rect at `position` from its parent's anchor, of `size`; without a parent, a root (a template's).
engine::Object* MakeElement(engine::Object* parent, const std::string& name, engine::Vector2 position,
                            engine::Vector2 size);
// An element with a flat image of `color`.
engine::Object* MakePanel(engine::Object* parent, const std::string& name, engine::Vector2 position,
                          engine::Vector2 size, engine::Color color);
// A flat panel that covers its parent (the screen, under a root canvas), shown or hidden; its rect
// keeps `size` for what reads it.
engine::Object* MakeScreenPanel(engine::Object* parent, const std::string& name, engine::Color color, bool shown,
                                engine::Vector2 size = {layout::kWidth, layout::kHeight});
engine::TextLabel* MakeLabel(engine::Object* parent, const std::string& name, const std::string& text,
                             engine::Vector2 position, engine::Vector2 size, float fontSize = kFontSize);

// A button's look: its rect's size (its caption's too), its colour and its caption's font size.
struct ButtonLook {
    engine::Vector2 size{300, 96};
    engine::Color color = kButtonColor;
    float fontSize = kFontSize;
};
// A button bound to nothing yet: the component that owns it binds it.
engine::Button* MakeButton(engine::Object* parent, const std::string& name, const std::string& caption,
                           engine::Vector2 position, const ButtonLook& look = {});
// A bound button; `call` names the handler, as scene data would.
engine::Button* MakeButton(engine::Object* parent, const std::string& name, const std::string& caption,
                           engine::Vector2 position, const std::string& call, std::function<void()> onClick,
                           const ButtonLook& look = {});

// A canvas drawn at `rank` (see layout's ranks), with a rect; a root unless `parent` is given.
engine::Object* MakeCanvas(const std::string& name, int rank = 0, engine::Object* parent = nullptr);

}  // namespace scenes
