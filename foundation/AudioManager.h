#pragma once
// The game's one audio service: named one-shot sounds on its effects source,
// one looping track per scene on its music source, and the duck that lowers
// the music for the length of every sound.

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

class AudioManager : public engine::Component {
public:
    struct SoundData {
        std::string name;  // the key that Play looks up
        engine::Asset<engine::AudioClip> clip;
    };
    struct MusicData {
        std::string key;  // a scene's exact name
        engine::Asset<engine::AudioClip> clip;
    };

    // --- fields
    static engine::Handle<AudioManager> Instance;  // the live audio service
    std::vector<SoundData> sounds;  // scene data; a later entry with the same name wins
    std::vector<MusicData> musics;  // scene data; one entry per scene that has music

private:
    std::map<std::string, engine::Asset<engine::AudioClip>> clipDict;   // from `sounds` at creation
    std::map<std::string, engine::Asset<engine::AudioClip>> musicDict;  // from `musics` at creation
    engine::Handle<engine::AudioSource> sfxSource;
    engine::Handle<engine::AudioSource> musicSource;  // looping

public:
    float bgMusicVolume = 0.7f;  // the music level while none is stored
    float duckVolume = 0.3f;     // the music level during a sound
    float fadeDuration = 0.2f;   // seconds of real time per fade of a duck

private:
    float userMusicVolume = 0;  // the level the music returns to after a duck
    engine::RoutineHandle currentDuckCoroutine;  // the duck started last, kept after it ends

public:
    // --- lifecycle
    void OnCreate() override;
    // Music follows each loaded scene's name while the service is enabled.
    void OnEnable() override;
    void OnDisable() override;

    // --- sounds and music
    // A one-shot of the named sound at `volume`, ducking the music for the clip's length.
    void Play(const std::string& soundName, float volume);
    // The track stored under `key`, from its start; the track already playing is not restarted.
    void PlayMusic(const std::string& key);

    // --- levels (0 to 1)
    void SetMusicVolume(float volume);
    void SetSFXVolume(float volume);
    void SetMusic(bool isOn);  // mutes or unmutes the music source
    void SetSFX(bool isOn);    // mutes or unmutes the effects source

    // --- inspection (probes and tests; empty before creation)
    const engine::AudioSource* MusicSource() const { return musicSource.get(); }
    const engine::AudioSource* SfxSource() const { return sfxSource.get(); }
    float UserMusicVolume() const { return userMusicVolume; }

private:
    void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);
    engine::Routine DuckMusicVolumeLerp(float sfxLength);
};
