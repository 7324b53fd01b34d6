#pragma once
// The sound settings panel (music and sound switches and the save button), as
// the main menu and the settings test scene carry it.

namespace engine {
class Object;
}

namespace scenes {

// A hidden panel `name` under `parent` with a SettingsManager and its buttons
// "musicOnBtn", "musicOffBtn", "soundOnBtn", "soundOffBtn" and "SaveButton".
engine::Object* MakeSettingsPanel(engine::Object* parent, const char* name);

}  // namespace scenes
