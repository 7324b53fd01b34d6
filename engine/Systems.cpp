#include "engine/animation/Animator.h"
#include "engine/animation/LookAtConstraint.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Runtime.h"
#include "engine/input/ActionInput.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/platform/WallClock.h"
#include "engine/render/Lighting.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiEvents.h"

namespace engine {

// Each engine module hooks itself into the frame here, once per process.
void InstallEngineSystems() {
    UiEvents::Install();     // input phase: the frame's input edges, then UI clicks
    ActionInput::Install();  // input phase: named input-action values as messages
    Physics::Install();      // physics phase, at every fixed step: trigger contacts
    Tweens::Install();       // tween phase, after routines and delayed calls
    Animator::Install();     // tween phase, after the tweens: states advance, timed events fire
    LookAtConstraint::Install();  // render phase, before anything is drawn
    AudioMixer::Install();   // render phase: voices advance in real time
    Application::Install();  // application settings back to defaults on reset
    WallClock::Install();    // the calendar clock follows the machine again on reset
    RenderSettings::Install();  // skybox and environment intensities back to defaults on reset
}

}  // namespace engine
