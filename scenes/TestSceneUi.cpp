/*
 * Builds labels and buttons on one element builder, so each piece is an object under its parent's
 * transform with a UiRect holding its position and size.
 */
#include "scenes/TestSceneUi.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"

namespace scenes {

// `parent` is dereferenced for its transform, so it must not be null; there is no way here to make
// a root.
engine::Object* MakeElement(engine::Object* parent, const char* name, engine::Vector2 position, engine::Vector2 size) {
    auto* element = engine::Object::Create(name, &parent->transform());
    auto* rect = element->AddComponent<engine::UiRect>();
    rect->anchoredPosition = position;
    rect->size = size;
    return element;
}

engine::TextLabel* MakeLabel(engine::Object* parent, const char* name, const std::string& text,
                             engine::Vector2 position, engine::Vector2 size) {
    auto* label = MakeElement(parent, name, position, size)->AddComponent<engine::Label>();
    label->text = text;
    label->fontSize = 32;
    return label;
}

engine::Object* MakeButton(engine::Object* parent, const char* name, const char* caption, engine::Vector2 position,
                           const char* call, std::function<void()> onClick, engine::Color color) {
    auto* button = MakeElement(parent, name, position, {300, 96});
    button->AddComponent<engine::Image>()->color = color;
    button->AddComponent<engine::Button>()->onClick.AddPersistentListener(call, std::move(onClick));
    // The caption repeats the button's 300 by 96 size at offset zero, so a change to one size
    // needs the same change in the other.
    MakeLabel(button, "Text", caption, {0, 0}, {300, 96});
    return button;
}

}  // namespace scenes
