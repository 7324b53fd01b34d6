#pragma once
// Small builders for the test scenes' plain UI: rectangles, labels and buttons
// whose caption sits in a child "Text".

#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Object;
class TextLabel;
}  // namespace engine

namespace scenes {

engine::Object* MakeElement(engine::Object* parent, const char* name, engine::Vector2 position, engine::Vector2 size);
engine::TextLabel* MakeLabel(engine::Object* parent, const char* name, const std::string& text,
                             engine::Vector2 position, engine::Vector2 size);
// `call` names the bound handler, as scene data would.
engine::Object* MakeButton(engine::Object* parent, const char* name, const char* caption, engine::Vector2 position,
                           const char* call, std::function<void()> onClick,
                           engine::Color color = engine::Color::FromBytes(70, 120, 200));

}  // namespace scenes
