/*
 * Starts and ends the voices that the mixer advances and mixes. Each source registers itself on
 * construction, and joins a second, shorter list when it gains a voice. The mixer takes it off
 * that list once no voice is left, so stopping or disabling need not touch the list. Clips at a
 * point belong to no source and live in a list of their own.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioLog.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

AudioVoice Start(Asset<AudioClip> clip, float volume) {
    AudioVoice v;
    v.clip = std::move(clip);
    v.volume = volume;
    // A voice started in frame 10 first advances in frame 11, so the mix in frame 10 still plays
    // its opening.
    v.firstFrame = Time::frameCount() + 1;
    return v;
}

void Record(AudioEvent::Kind kind, const AudioClip& clip, float volume, std::string source) {
    AudioLog::Record({kind, clip.name, volume, Time::unscaledTimePrecise(), std::move(source)});
}

}  // namespace

std::vector<AudioSource*>& AudioSource::Sources() {
    // Never destroyed: sources may still be freed while the process exits.
    static auto* sources = new std::vector<AudioSource*>();
    return *sources;
}

std::vector<AudioSource*>& AudioSource::Sounding() {
    static auto* sources = new std::vector<AudioSource*>();  // never destroyed, as above
    return *sources;
}

std::vector<AudioVoice>& AudioSource::PointVoices() {
    static std::vector<AudioVoice> voices;
    return voices;
}

AudioSource::AudioSource() { Sources().push_back(this); }

AudioSource::~AudioSource() {
    std::erase(Sources(), this);
    // The flag spares silent sources the search; a listed one must leave, or the mixer would
    // follow a dangling pointer.
    if (sounding_) std::erase(Sounding(), this);
}

// --- engine moments

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    // Stop logs the end of the main clip; the one-shots are dropped without a log entry.
    Stop();
    oneShots_.clear();
}

// --- the main clip

void AudioSource::Play() {
    if (!clip || !CanPlay("Play")) return;
    // The voice's own volume stays 1 because the mixer applies the source's current volume, so
    // later changes are heard at once. A restart replaces the old voice without logging a Stop.
    main_ = Start(clip, 1.0f);
    playing_ = true;
    paused_ = false;
    MarkSounding();
    Record(AudioEvent::Play, *clip, volume, object().Path());
}

void AudioSource::Stop() {
    if (!playing_) return;
    // Logs the clip held by the voice, as the public field may have been changed since Play.
    // EndMain releases that clip, so the record comes first.
    Record(AudioEvent::Stop, *main_.clip, volume, object().Path());
    EndMain();
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

bool AudioSource::isPlaying() const { return playing_ && !paused_; }

float AudioSource::time() const { return playing_ ? static_cast<float>(main_.position) : 0.0f; }

// --- one-shots

void AudioSource::PlayOneShot(Asset<AudioClip> shot, float volumeScale) {
    if (!shot) {
        Log::Warning("PlayOneShot without a clip on '" + object().Path() + "'");
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    // Recorded before the move on the next line empties the handle.
    Record(AudioEvent::OneShot, *shot, volumeScale, object().Path());
    oneShots_.push_back(Start(std::move(shot), volumeScale));
    MarkSounding();
}

// --- without a source

void AudioSource::PlayClipAtPoint(Asset<AudioClip> shot, Vector3 /*position: mixed in mono*/, float volume) {
    if (!shot) {
        Log::Warning("PlayClipAtPoint without a clip");
        return;
    }
    Record(AudioEvent::AtPoint, *shot, volume, "");
    PointVoices().push_back(Start(std::move(shot), volume));
}

// --- helpers

bool AudioSource::CanPlay(const char* what) const {
    if (IsActiveAndEnabled()) return true;
    Log::Warning(std::string(what) + " ignored: the audio source on '" + object().Path() + "' is inactive");
    return false;
}

void AudioSource::MarkSounding() {
    if (sounding_) return;
    sounding_ = true;
    Sounding().push_back(this);
}

void AudioSource::EndMain() {
    // Replacing the whole voice resets the position and lets go of its clip.
    main_ = AudioVoice{};
    playing_ = false;
    paused_ = false;
}

}  // namespace engine
