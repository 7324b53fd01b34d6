/*
 * Builds UI objects in layers: MakeElement creates the object with its rect, MakePanel adds a flat
 * image to it, and MakeButton adds a button and a caption child to such a panel. A change to a
 * lower helper therefore reaches everything built on it. Functions returning a component rather
 * than an object leave the caller to reach the object through it.
 */
#include "scenes/SceneUi.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"

namespace scenes {

engine::Object* MakeElement(engine::Object* parent, const std::string& name, engine::Vector2 position,
                            engine::Vector2 size) {
    // A null parent is allowed and makes the element a root, which is how the row templates start.
    auto* element = engine::Object::Create(name, parent ? &parent->transform() : nullptr);
    auto* rect = element->AddComponent<engine::UiRect>();
    rect->anchoredPosition = position;
    rect->size = size;
    return element;
}

engine::Object* MakePanel(engine::Object* parent, const std::string& name, engine::Vector2 position,
                          engine::Vector2 size, engine::Color color) {
    engine::Object* panel = MakeElement(parent, name, position, size);
    panel->AddComponent<engine::Image>()->color = color;
    return panel;
}

engine::Object* MakeScreenPanel(engine::Object* parent, const std::string& name, engine::Color color, bool shown,
                                engine::Vector2 size) {
    engine::Object* panel = MakeElement(parent, name, {0, 0}, size);
    // Must follow MakeElement: Fill finds the rect made there and only sets its flag, so `size`
    // stays stored beside it.
    layout::Fill(panel);
    panel->AddComponent<engine::Image>()->color = color;
    panel->SetActive(shown);
    return panel;
}

engine::TextLabel* MakeLabel(engine::Object* parent, const std::string& name, const std::string& text,
                             engine::Vector2 position, engine::Vector2 size, float fontSize) {
    auto* label = MakeElement(parent, name, position, size)->AddComponent<engine::Label>();
    label->text = text;
    label->fontSize = fontSize;
    return label;
}

engine::Button* MakeButton(engine::Object* parent, const std::string& name, const std::string& caption,
                           engine::Vector2 position, const ButtonLook& look) {
    engine::Object* object = MakePanel(parent, name, position, look.size, look.color);
    auto* button = object->AddComponent<engine::Button>();
    // The caption's rect has the button's own size and sits at its centre, so a larger look widens
    // the text area too. It is a child of the button's object, so it moves and hides with it.
    MakeLabel(object, "Text", caption, {0, 0}, look.size, look.fontSize);
    return button;
}

engine::Button* MakeButton(engine::Object* parent, const std::string& name, const std::string& caption,
                           engine::Vector2 position, const std::string& call, std::function<void()> onClick,
                           const ButtonLook& look) {
    // Delegates to the unbound overload; the string after `position` is what selects this one
    // instead of a ButtonLook.
    engine::Button* button = MakeButton(parent, name, caption, position, look);
    // An empty function is not registered, since invoking an empty std::function throws; the
    // button is then left unbound. `onClick` is moved from here and must not be used afterwards.
    if (onClick) button->onClick.AddPersistentListener(call, std::move(onClick));
    return button;
}

engine::Object* MakeCanvas(const std::string& name, int rank, engine::Object* parent) {
    auto* root = engine::Object::Create(name, parent ? &parent->transform() : nullptr);
    root->AddComponent<engine::Canvas>()->sortingOrder = rank;
    // The rect gives a canvas the same layout component as other elements, so Anchor and Fill find
    // it instead of adding one.
    root->AddComponent<engine::UiRect>();
    return root;
}

}  // namespace scenes
