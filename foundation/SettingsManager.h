#pragma once
// The sound settings panel: a music switch and a sound-effects switch, each a
// pair of buttons of which one shows at a time. The on-button shows while the
// switch is on and turns it off; the off-button the reverse. The switches are
// stored as integer flags (1 on, anything else off) and applied to the audio
// service as fixed levels.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

class SettingsManager : public engine::Component {
public:
    // --- fields (scene data)
    engine::Handle<engine::Object> musicOnBtn;   // shown while music is on
    engine::Handle<engine::Object> musicOffBtn;  // shown while music is off
    engine::Handle<engine::Object> soundOnBtn;
    engine::Handle<engine::Object> soundOffBtn;

    // --- lifecycle
    // The panel starts hidden, so this comes with its first opening after each load.
    void OnStart() override;

    // --- button handlers (each press writes its key at once; only Save forces it to disk)
    void OnMusicOnClicked();   // music off
    void OnMusicOffClicked();  // music on
    void OnSoundOnClicked();   // effects off
    void OnSoundOffClicked();  // effects on
    // Saves the preferences, plays "Click" and hides the panel.
    void Save();

private:
    void ApplyMusic(bool isOn);
    void ApplySound(bool isOn);
};
