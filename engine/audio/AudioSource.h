#pragma once
// A sound source on an object: one main clip (play, stop, pause, loop) and any
// number of overlapping one-shots. Playback runs in real time, so the time
// scale never slows it, and stands still under the global pause. Stop ends the
// main clip only; one-shots play out. Disabling the source or deactivating its
// object silences both.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

namespace engine {

class AudioSource : public Component {
public:
    Asset<AudioClip> clip;
    float volume = 1;         // also scales the one-shots, at mix time
    bool loop = false;
    bool mute = false;        // silent but still playing
    bool playOnAwake = true;  // plays `clip` on every enabling

    AudioSource();
    ~AudioSource() override;

    // --- engine moments
    void OnEnable() override;
    void OnDisable() override;

    // --- the main clip
    // Starts `clip` from the beginning (again, when it already plays).
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Playing and not paused: looping, or short of the clip's length.
    bool isPlaying() const;
    // Seconds into the main clip; 0 once stopped or ended.
    float time() const;

    // --- one-shots
    // Plays on top of whatever the source plays; not ended by Stop.
    void PlayOneShot(Asset<AudioClip> shot, float volumeScale = 1.0f);

    // --- without a source
    // Plays once, at full length, whatever happens to the caller. Mixed in mono:
    // the position does not change the sound.
    static void PlayClipAtPoint(Asset<AudioClip> shot, Vector3 position, float volume = 1.0f);

private:
    friend class AudioMixer;

    // Every source alive, in creation order, and the clips playing at a point.
    static std::vector<AudioSource*>& Sources();
    static std::vector<AudioVoice>& PointVoices();
    // The sources with a voice to move on (a main clip or one-shots): the frame's mix update
    // visits these, not the thousands that stand silent.
    static std::vector<AudioSource*>& Sounding();

    bool CanPlay(const char* what) const;
    void EndMain();
    void MarkSounding();

    AudioVoice main_;
    bool playing_ = false;
    bool paused_ = false;
    bool sounding_ = false;  // in Sounding()
    std::vector<AudioVoice> oneShots_;
};

}  // namespace engine
