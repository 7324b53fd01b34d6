#pragma once
// A test scene for the sound settings panel and the coin balance, with probes
// that scenarios read: the panel starts hidden and "OpenSettings" shows it;
// "AddCoins100" and "PlayClick" reach the run-long services; "MusicVolumeProbe"
// shows the music source's volume every frame and "CoinsLabel" the balance.
// Everything sits under the root "SettingsTest".

namespace scenes {

inline constexpr const char* kSettingsTest = "SettingsTest";
inline constexpr int kSettingsTestBuildIndex = 99;

void BuildSettingsTestScene();

}  // namespace scenes
