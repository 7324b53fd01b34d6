#pragma once
// The front end's scenes and scene data: the loading overlay (with the consent
// panel in the first scene), the main menu with its panels, the customisation
// scene that the accessory panel's next button loads, and what the front end
// adds to the gameplay scenes (time-of-day lighting, the chosen cat's skin and
// accessory). Objects are named after the class they carry or the field that
// refers to them; an entry of an array field repeats the field's name
// (`allcats#2`), and a button bound to a handler is named after the handler.

#include <vector>

#include "engine/render/Renderer.h"
#include "frontend/AccessorySelectionUI.h"
#include "garden/RewardedPlantData.h"

namespace engine {
class Object;
}

namespace scenes {

inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kGamePlay2 = "GamePlay2";
inline constexpr const char* kCustomization = "Customization";
inline constexpr int kMainMenuBuildIndex = 2;
inline constexpr int kGamePlay2BuildIndex = 3;
inline constexpr int kCustomizationBuildIndex = 4;

// --- scene data
// The privacy-policy page that the consent panel links to.
inline constexpr const char* kPrivacyPolicy = "https://garden.example/privacy";
// One skin material per cat index, and the cats' coin prices (cat 0 is free).
const std::vector<engine::Material>& CatMaterials();
const std::vector<int>& CatPrices();
// The accessory list; the first accessory is free.
const std::vector<AccessorySelectionUI::AccessoryInfo>& Accessories();
// An accessory's colour, by its place in the list.
engine::Color AccessoryColor(size_t index);
// The menu carousel's rewarded plants; each name is the itemName of a gameplay record.
const std::vector<engine::Asset<RewardedPlantData>>& RewardedPlants();

// --- builders (each opens its own build scope)
// The overlay "LoadingManager" with "Loading/fillImage"; with a consent panel
// "consentPanal" (buttons "OkAccepted", "OpenPrivacy") when `withConsent`.
engine::Object* BuildLoadingOverlay(const char* sceneToLoad, bool withConsent);
// Build index 2.
void BuildMainMenu();
// Build index 4: the chosen cat dressed, with buttons to play and to go home.
void BuildCustomization();
// Time-of-day lighting ("SkyboxLoader", "sunLight") and the skin and accessory
// of the root object "Player" of the gameplay scene being built.
void BuildFrontendGamePlay();

}  // namespace scenes
