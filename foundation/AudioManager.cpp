/*
 * Keeps one audio service alive across scene loads, with a music source and an effects source on
 * its own object. A scene load leads through OnSceneLoaded to PlayMusic, with the scene's name as
 * the track key. Play starts a sound and replaces the running duck routine, which moves the music
 * source's volume while userMusicVolume holds the level to come back to. OnCreate has to run
 * first, since it fills the lookup maps and adds both sources.
 */
#include "foundation/AudioManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"

engine::Handle<AudioManager> AudioManager::Instance;

namespace {

constexpr const char* kMusicVolumeKey = "MusicVolume";
constexpr const char* kSoundVolumeKey = "SoundVolume";

}  // namespace

// --- lifecycle

void AudioManager::OnCreate() {
    // A second service removes its own object and returns before it touches Instance, so the first
    // one and its music carry on.
    if (Instance) {
        engine::Object::Destroy(&object());
        return;
    }
    Instance = this;
    engine::Object::DontDestroyOnLoad(&object());

    for (const auto& sound : sounds) clipDict[sound.name] = sound.clip;
    for (const auto& music : musics) musicDict[music.key] = music.clip;

    auto* music = object().AddComponent<engine::AudioSource>();
    music->loop = true;
    music->playOnAwake = true;
    musicSource = music;

    const float musicLevel = engine::Preferences::GetFloat(kMusicVolumeKey, bgMusicVolume);
    const float soundLevel = engine::Preferences::GetFloat(kSoundVolumeKey, 1.0f);

    sfxSource = object().AddComponent<engine::AudioSource>();
    // The setters write through the source handles, so they come after both AddComponent calls;
    // any earlier, the level would not reach its source.
    SetMusicVolume(musicLevel);
    SetSFXVolume(soundLevel);
}

void AudioManager::OnEnable() { engine::SceneManager::sceneLoaded.Add(this, &AudioManager::OnSceneLoaded); }

void AudioManager::OnDisable() { engine::SceneManager::sceneLoaded.Remove(this, &AudioManager::OnSceneLoaded); }

// --- sounds and music

void AudioManager::Play(const std::string& soundName, float volume) {
    auto found = clipDict.find(soundName);
    if (found == clipDict.end()) {
        engine::Log::Warning("Sound not found: " + soundName);
        return;
    }
    const auto& clip = found->second;
    sfxSource->PlayOneShot(clip, volume);
    // Two ducks at once would both write the music volume, so the old one ends before the new one
    // starts.
    StopRoutine(currentDuckCoroutine);
    currentDuckCoroutine = StartRoutine(DuckMusicVolumeLerp(clip ? clip->length : 0.0f));
}

void AudioManager::PlayMusic(const std::string& key) {
    auto found = musicDict.find(key);
    if (found == musicDict.end()) {
        engine::Log::Warning("Music not found for key: " + key);
        return;
    }
    // Scenes that share a clip keep it running without a break.
    if (musicSource->clip == found->second) return;
    musicSource->clip = found->second;
    musicSource->Play();
}

// --- levels

void AudioManager::SetMusicVolume(float volume) {
    userMusicVolume = volume;
    if (auto* music = musicSource.get()) music->volume = volume;
}

void AudioManager::SetSFXVolume(float volume) {
    if (auto* sfx = sfxSource.get()) sfx->volume = volume;
}

void AudioManager::SetMusic(bool isOn) {
    if (auto* music = musicSource.get()) music->mute = !isOn;
}

void AudioManager::SetSFX(bool isOn) {
    if (auto* sfx = sfxSource.get()) sfx->mute = !isOn;
}

// --- helpers

void AudioManager::OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode) { PlayMusic(scene.name); }

// Every duck starts from the user level, whatever the music's volume: an
// interrupted duck is simply stopped where it stands. The fades run in real
// time; the hold for the clip's length runs in game time, so it stands still
// while the game is paused.
engine::Routine AudioManager::DuckMusicVolumeLerp(float sfxLength) {
    const float start = userMusicVolume;
    const float duck = std::min(duckVolume, start);  // a duck never raises the music

    float t = 0;
    while (t < fadeDuration) {
        t += engine::Time::unscaledDeltaTime();
        // With start 0.7, duck 0.3 and fadeDuration 0.2, t = 0.1 gives 0.7 - 0.4 * 0.5 = 0.5. The
        // min stops a long frame from overshooting, and a fadeDuration of 0 never enters the loop,
        // so nothing divides by zero.
        musicSource->volume = start + (duck - start) * std::min(1.0f, t / fadeDuration);
        co_await engine::NextFrame();
    }

    co_await engine::WaitSeconds(sfxLength);

    t = 0;
    while (t < fadeDuration) {
        t += engine::Time::unscaledDeltaTime();
        // userMusicVolume is read afresh each frame, so a level set during the hold is the one
        // this fade ends at.
        musicSource->volume = duck + (userMusicVolume - duck) * std::min(1.0f, t / fadeDuration);
        co_await engine::NextFrame();
    }
    musicSource->volume = userMusicVolume;
}
