/*
 * Works out playing from a flag and the start time when asked, so a finished non-looping system
 * needs no per-frame update to stop.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Time.h"

namespace engine {

void ParticleSystem::Play() {
    playing_ = true;
    startedAt_ = Time::timePrecise();
    playCount_++;
}

void ParticleSystem::Stop() { playing_ = false; }

bool ParticleSystem::isPlaying() const {
    if (!playing_) return false;
    return loop || Time::timePrecise() - startedAt_ < static_cast<double>(duration);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

}  // namespace engine
