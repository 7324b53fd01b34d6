#pragma once
// Particle-system stand-in: play, stop and whether it is playing, as state
// that tests read and the desktop front end draws. A system that does not
// loop stops by itself `duration` seconds of game time after it was played.

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class ParticleSystem : public Component {
public:
    float duration = 1.0f;     // seconds of one emission
    bool loop = false;
    bool playOnAwake = false;  // plays when its object becomes active
    Color startColor = Color::white();

    // Starts emitting; playing again while it plays keeps it going (a
    // system that does not loop starts its duration over).
    void Play();
    void Stop();
    bool isPlaying() const;
    // Plays since creation (tests count hits with it).
    int playCount() const { return playCount_; }

protected:
    void OnEnable() override;

private:
    bool playing_ = false;
    double startedAt_ = 0;
    int playCount_ = 0;
};

}  // namespace engine
