#include "scenes/InterfaceData.h"

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "interface/InventoryItemSlot.h"
#include "interface/SellItemUI.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;

Object* Element(Object* parent, const std::string& name, Vector2 position, Vector2 size) {
    auto* element = Object::Create(name, parent ? &parent->transform() : nullptr);
    auto* rect = element->AddComponent<engine::UiRect>();
    rect->anchoredPosition = position;
    rect->size = size;
    return element;
}

engine::TextLabel* Label(Object* parent, const char* name, const std::string& text, Vector2 position, Vector2 size) {
    auto* label = Element(parent, name, position, size)->AddComponent<engine::Label>();
    label->text = text;
    label->fontSize = 28;
    return label;
}

}  // namespace

const engine::TemplateRef& InventoryRowTemplate() {
    static const engine::TemplateRef row =
        std::make_shared<engine::Template>("InventoryItemSlot", [](const std::string& rootName) {
            // A row of the inventory's column: the icon at the left, the name beside it.
            Object* root = Element(nullptr, rootName, {0, 0}, {228, 96});
            root->AddComponent<engine::Image>()->color = Color::FromBytes(40, 60, 40, 230);
            root->AddComponent<engine::Button>();
            auto* slot = root->AddComponent<InventoryItemSlot>();
            Object* highlight = Element(root, "Highlight", {0, 0}, {236, 104});
            highlight->AddComponent<engine::Image>()->color = Color::FromBytes(250, 220, 60, 160);
            highlight->SetActive(false);
            slot->selectedHighlight = highlight;
            slot->iconImage = Element(root, "Icon", {-76, 0}, {64, 64})->AddComponent<engine::Image>();
            slot->nameText = Label(root, "Name", "", {34, 0}, {150, 80});
            slot->nameText->fontSize = 24;
            return root;
        });
    return row;
}

const engine::TemplateRef& SellRowTemplate() {
    static const engine::TemplateRef row =
        std::make_shared<engine::Template>("SellItemUI", [](const std::string& rootName) {
            Object* root = Element(nullptr, rootName, {0, 0}, {800, 88});
            root->AddComponent<engine::Image>()->color = Color::FromBytes(60, 45, 30, 230);
            auto* rowUI = root->AddComponent<SellItemUI>();
            rowUI->iconImage = Element(root, "Icon", {-350, 0}, {76, 76})->AddComponent<engine::Image>();
            rowUI->nameText = Label(root, "Name", "", {-190, 0}, {220, 60});
            rowUI->priceText = Label(root, "Price", "", {10, 0}, {140, 60});
            Object* sell = Element(root, "SellButton", {300, 0}, {180, 88});
            sell->AddComponent<engine::Image>()->color = Color::FromBytes(60, 170, 90);
            rowUI->sellButton = sell->AddComponent<engine::Button>();
            Label(sell, "Text", "Sell", {0, 0}, {180, 88});
            return root;
        });
    return row;
}

}  // namespace scenes
