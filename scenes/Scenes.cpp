#include "scenes/Scenes.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "scenes/AdsData.h"
#include "scenes/AdsTestScene.h"
#include "scenes/FoundationData.h"
#include "scenes/FrontendScenes.h"
#include "scenes/GamePlayCombat.h"
#include "scenes/GamePlayGarden.h"
#include "scenes/GamePlayInterface.h"
#include "scenes/ModelsGalleryScene.h"
#include "scenes/SceneObjects.h"
#include "scenes/SettingsTestScene.h"

namespace scenes {

void RegisterScenes() {
    engine::SceneManager::Register(kBoot, 0, BuildBoot);
    engine::SceneManager::Register(kGamePlay, 1, BuildGamePlay);
    engine::SceneManager::Register(kMainMenu, kMainMenuBuildIndex, BuildMainMenu);
    engine::SceneManager::Register(kGamePlay2, kGamePlay2BuildIndex, BuildGamePlay);
    engine::SceneManager::Register(kCustomization, kCustomizationBuildIndex, BuildCustomization);
    engine::SceneManager::Register(kSettingsTest, kSettingsTestBuildIndex, BuildSettingsTestScene);
    engine::SceneManager::Register(kAdsTest, kAdsTestBuildIndex, BuildAdsTestScene);
    engine::SceneManager::Register(kModelsGallery, kModelsGalleryBuildIndex, BuildModelsGalleryScene);
}

void BuildBoot() {
    // The services that live for the whole run sit on one persistent object.
    auto* services = engine::Object::Create("Services");
    engine::Object::DontDestroyOnLoad(services);
    BuildFoundationServices(services);
    BuildAdServices(services);  // the ad service and the remote configuration share the object
    // The consent gate, then the loading bar toward the main menu.
    BuildLoadingOverlay(kMainMenu, true);
}

void BuildGamePlay() {
    engine::Object* camera = MakeMainCamera({0, 8, -10}, {35, 0, 0});
    BuildFoundationGamePlay();
    BuildCombatGamePlay(camera);
    BuildGardenGamePlay();
    BuildInterfaceGamePlay();
    BuildAdsGamePlay();  // after the interface: the pause menu carries an ad placement
    BuildFrontendGamePlay();
}

}  // namespace scenes
