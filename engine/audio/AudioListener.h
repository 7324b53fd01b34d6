#pragma once
// The listener: where the game hears from (a camera usually carries one) and
// the global pause that holds every sound in place.

#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    // --- global pause: every voice stands still and is silent while it is on
    static bool pause();
    static void SetPause(bool paused);
};

}  // namespace engine
