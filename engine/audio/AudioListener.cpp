/*
 * Holds one process-wide pause flag, which the mixer checks.
 */
#include "engine/audio/AudioListener.h"

namespace engine {
namespace {
bool paused = false;
}

bool AudioListener::pause() { return paused; }
void AudioListener::SetPause(bool on) { paused = on; }

}  // namespace engine
