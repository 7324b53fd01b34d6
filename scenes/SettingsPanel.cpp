/*
 * Assembles the sound settings screen and wires it in both directions: the buttons call the
 * SettingsManager on the panel, and the manager holds the four switch objects. Each setting has an
 * On and an Off button on the same spot, so the two are meant to be shown in turn.
 */
#include "scenes/SettingsPanel.h"

#include <functional>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "foundation/SettingsManager.h"
#include "scenes/Layout.h"
#include "scenes/SceneUi.h"

namespace scenes {

using engine::Color;
using engine::Object;

// The panel with the two switches and the save button; hidden until opened.
Object* MakeSettingsPanel(Object* parent, const char* name) {
    // It fills the screen, opaque enough that nothing behind it shows through; its card in the middle.
    auto* panel = MakeScreenPanel(parent, name, Color::FromBytes(14, 20, 32, 252), true);
    MakePanel(panel, "Frame", {0, 0}, {760, 560}, Color::FromBytes(30, 40, 60));
    auto* settings = panel->AddComponent<SettingsManager>();
    // The click handlers run long after this function has returned, so they capture this handle by
    // value and not a reference to a local.
    engine::Handle<SettingsManager> handle(settings);
    MakeLabel(panel, "Title", "Settings", {0, 200}, {600, 80});

    const ButtonLook on{.color = Color::FromBytes(60, 170, 90)};
    const ButtonLook off{.color = Color::FromBytes(170, 70, 60)};
    // Returns the button's object, not the button, because that is what the manager's fields take.
    // The panel pointer is captured by copy.
    auto toggle = [panel](const char* name, const char* caption, engine::Vector2 at, const char* call,
                          std::function<void()> onClick, const ButtonLook& look) {
        return &MakeButton(panel, name, caption, at, call, std::move(onClick), look)->object();
    };
    MakeLabel(panel, "MusicLabel", "Music", {-180, 100}, {260, 80});
    // At x 170 and with the default width of 300, the switch spans 20 to 320: right of its label,
    // which ends at -50, and inside the frame's edge at 380. The Off button must keep the same
    // position.
    settings->musicOnBtn = toggle("musicOnBtn", "On", {170, 100}, "SettingsManager.OnMusicOnClicked",
                                  [handle] { handle->OnMusicOnClicked(); }, on);
    settings->musicOffBtn = toggle("musicOffBtn", "Off", {170, 100}, "SettingsManager.OnMusicOffClicked",
                                   [handle] { handle->OnMusicOffClicked(); }, off);
    MakeLabel(panel, "SoundLabel", "Sound", {-180, -20}, {260, 80});
    settings->soundOnBtn = toggle("soundOnBtn", "On", {170, -20}, "SettingsManager.OnSoundOnClicked",
                                  [handle] { handle->OnSoundOnClicked(); }, on);
    settings->soundOffBtn = toggle("soundOffBtn", "Off", {170, -20}, "SettingsManager.OnSoundOffClicked",
                                   [handle] { handle->OnSoundOffClicked(); }, off);
    MakeButton(panel, "SaveButton", "Save", {0, -180}, "SettingsManager.Save", [handle] { handle->Save(); });

    // The panel is built active and hidden only here, after the manager's four fields and all
    // click handlers are set. Keep new wiring above this line.
    panel->SetActive(false);
    return panel;
}

}  // namespace scenes
