#include "scenes/SettingsPanel.h"

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "foundation/SettingsManager.h"
#include "scenes/Layout.h"
#include "scenes/TestSceneUi.h"

namespace scenes {

using engine::Color;
using engine::Object;

// The panel with the two switches and the save button; hidden until opened.
Object* MakeSettingsPanel(Object* parent, const char* name) {
    // It fills the screen, opaque enough that nothing behind it shows through; its card in the middle.
    auto* panel = MakeElement(parent, name, {0, 0}, {1920, 1080});
    layout::Fill(panel);
    panel->AddComponent<engine::Image>()->color = Color::FromBytes(14, 20, 32, 252);
    MakeElement(panel, "Frame", {0, 0}, {760, 560})->AddComponent<engine::Image>()->color = Color::FromBytes(30, 40, 60);
    auto* settings = panel->AddComponent<SettingsManager>();
    engine::Handle<SettingsManager> handle(settings);
    MakeLabel(panel, "Title", "Settings", {0, 200}, {600, 80});

    const Color on = Color::FromBytes(60, 170, 90);
    const Color off = Color::FromBytes(170, 70, 60);
    MakeLabel(panel, "MusicLabel", "Music", {-180, 100}, {260, 80});
    settings->musicOnBtn = MakeButton(panel, "musicOnBtn", "On", {170, 100}, "SettingsManager.OnMusicOnClicked",
                                      [handle] { handle->OnMusicOnClicked(); }, on);
    settings->musicOffBtn = MakeButton(panel, "musicOffBtn", "Off", {170, 100}, "SettingsManager.OnMusicOffClicked",
                                       [handle] { handle->OnMusicOffClicked(); }, off);
    MakeLabel(panel, "SoundLabel", "Sound", {-180, -20}, {260, 80});
    settings->soundOnBtn = MakeButton(panel, "soundOnBtn", "On", {170, -20}, "SettingsManager.OnSoundOnClicked",
                                      [handle] { handle->OnSoundOnClicked(); }, on);
    settings->soundOffBtn = MakeButton(panel, "soundOffBtn", "Off", {170, -20}, "SettingsManager.OnSoundOffClicked",
                                       [handle] { handle->OnSoundOffClicked(); }, off);
    MakeButton(panel, "SaveButton", "Save", {0, -180}, "SettingsManager.Save", [handle] { handle->Save(); });

    panel->SetActive(false);
    return panel;
}

}  // namespace scenes
