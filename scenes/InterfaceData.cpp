/*
 * Describes two list rows as templates: a lambda takes the root's name, builds a parentless panel,
 * adds the row's component and points that component's fields at the children it has just made.
 * The component therefore never has to look its children up by name. Each accessor hands out one
 * shared template, so a change to a lambda changes every row made from it.
 */
#include "scenes/InterfaceData.h"

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "interface/InventoryItemSlot.h"
#include "interface/SellItemUI.h"
#include "scenes/SceneUi.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Object;

// The rows' captions are a size smaller than the screens'.
constexpr float kRowFont = 28;

}  // namespace

const engine::TemplateRef& InventoryRowTemplate() {
    // A function-local static is initialised on the first call and reused by later ones, so
    // callers may keep the returned reference.
    static const engine::TemplateRef row =
        std::make_shared<engine::Template>("InventoryItemSlot", [](const std::string& rootName) {
            // A row of the inventory's column: the icon at the left, the name beside it.
            Object* root = MakePanel(nullptr, rootName, {0, 0}, {228, 96}, Color::FromBytes(40, 60, 40, 230));
            root->AddComponent<engine::Button>();
            auto* slot = root->AddComponent<InventoryItemSlot>();
            // The highlight is 8 units larger than the 228 x 96 row on both axes, which leaves a
            // 4-unit border around it while it is active.
            Object* highlight = MakePanel(root, "Highlight", {0, 0}, {236, 104}, Color::FromBytes(250, 220, 60, 160));
            highlight->SetActive(false);
            slot->selectedHighlight = highlight;
            slot->iconImage = MakeElement(root, "Icon", {-76, 0}, {64, 64})->AddComponent<engine::Image>();
            slot->nameText = MakeLabel(root, "Name", "", {34, 0}, {150, 80}, 24);
            return root;
        });
    return row;
}

const engine::TemplateRef& SellRowTemplate() {
    static const engine::TemplateRef row =
        std::make_shared<engine::Template>("SellItemUI", [](const std::string& rootName) {
            Object* root = MakePanel(nullptr, rootName, {0, 0}, {800, 88}, Color::FromBytes(60, 45, 30, 230));
            auto* rowUI = root->AddComponent<SellItemUI>();
            rowUI->iconImage = MakeElement(root, "Icon", {-350, 0}, {76, 76})->AddComponent<engine::Image>();
            rowUI->nameText = MakeLabel(root, "Name", "", {-190, 0}, {220, 60}, kRowFont);
            rowUI->priceText = MakeLabel(root, "Price", "", {10, 0}, {140, 60}, kRowFont);
            // This overload binds no handler, so the component must add one through `sellButton`.
            // Centred at x 300 and 180 wide, the button spans 210 to 390, inside the row's right
            // edge at 400.
            rowUI->sellButton =
                MakeButton(root, "SellButton", "Sell", {300, 0},
                           {.size = {180, 88}, .color = Color::FromBytes(60, 170, 90), .fontSize = kRowFont});
            return root;
        });
    return row;
}

}  // namespace scenes
