/*
 * Turns two stored on/off flags into button visibility and audio levels. OnStart applies what is
 * stored, and each button handler applies the new state and then writes its flag; both go through
 * ApplyMusic or ApplySound, so the buttons and the level change together.
 */
#include "foundation/SettingsManager.h"

#include "engine/prefs/Preferences.h"
#include "foundation/AudioManager.h"

namespace {

constexpr const char* kMusicStateKey = "MusicState";
constexpr const char* kSoundStateKey = "SoundState";

// The switch levels; music on is quieter than the audio service's start level.
constexpr float kMusicOnLevel = 0.3f;
constexpr float kSoundOnLevel = 1.0f;

}  // namespace

// --- lifecycle

void SettingsManager::OnStart() {
    // With no stored flag the default of 1 turns the switch on.
    ApplyMusic(engine::Preferences::GetInt(kMusicStateKey, 1) == 1);
    ApplySound(engine::Preferences::GetInt(kSoundStateKey, 1) == 1);
}

// --- button handlers

void SettingsManager::OnMusicOnClicked() {
    ApplyMusic(false);
    engine::Preferences::SetInt(kMusicStateKey, 0);
}

void SettingsManager::OnMusicOffClicked() {
    ApplyMusic(true);
    engine::Preferences::SetInt(kMusicStateKey, 1);
}

void SettingsManager::OnSoundOnClicked() {
    ApplySound(false);
    engine::Preferences::SetInt(kSoundStateKey, 0);
}

void SettingsManager::OnSoundOffClicked() {
    ApplySound(true);
    engine::Preferences::SetInt(kSoundStateKey, 1);
}

void SettingsManager::Save() {
    engine::Preferences::Save();
    // The click plays from the audio service's own object, so hiding this panel on the next line
    // does not cut it off.
    if (AudioManager::Instance) AudioManager::Instance->Play("Click", 1);
    object().SetActive(false);
}

// --- helpers

void SettingsManager::ApplyMusic(bool isOn) {
    musicOnBtn->SetActive(isOn);
    musicOffBtn->SetActive(!isOn);
    // Off means level 0, not mute or stop: the track runs on silently, and a duck stays silent
    // too, since min(duckVolume, 0) is 0 for any duckVolume that is not negative.
    if (AudioManager::Instance) AudioManager::Instance->SetMusicVolume(isOn ? kMusicOnLevel : 0.0f);
}

void SettingsManager::ApplySound(bool isOn) {
    soundOnBtn->SetActive(isOn);
    soundOffBtn->SetActive(!isOn);
    if (AudioManager::Instance) AudioManager::Instance->SetSFXVolume(isOn ? kSoundOnLevel : 0.0f);
}
