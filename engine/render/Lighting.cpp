/*
 * Holds the scene-wide lighting settings in one static state that the RenderSettings accessors
 * share through S(), and picks the sun by scanning the lights on each call. Setters only store
 * their value; a refresh is counted only when UpdateEnvironment is called.
 */
#include "engine/render/Lighting.h"

#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

struct LightingState {
    Asset<Material> skybox;
    float ambientIntensity = 1.0f;
    float reflectionIntensity = 1.0f;
    int environmentUpdates = 0;
};

// Built on first use, so code running during static initialisation can call it too.
LightingState& S() {
    static LightingState s;
    return s;
}

}  // namespace

Light* Light::Sun() {
    for (Light* light : Object::FindObjectsOfType<Light>())
        if (light->enabled()) return light;
    return nullptr;
}

Asset<Material> RenderSettings::skybox() { return S().skybox; }
void RenderSettings::SetSkybox(Asset<Material> material) { S().skybox = std::move(material); }
float RenderSettings::ambientIntensity() { return S().ambientIntensity; }
void RenderSettings::SetAmbientIntensity(float intensity) { S().ambientIntensity = intensity; }
float RenderSettings::reflectionIntensity() { return S().reflectionIntensity; }
void RenderSettings::SetReflectionIntensity(float intensity) { S().reflectionIntensity = intensity; }

void RenderSettings::UpdateEnvironment() { ++S().environmentUpdates; }
int RenderSettings::environmentUpdates() { return S().environmentUpdates; }

// A fresh state restores every default at once, so a field added to LightingState needs no line
// here.
void RenderSettings::Reset() { S() = LightingState{}; }

void RenderSettings::Install() {
    // Lies outside LightingState, so a reset does not clear it and the hook is not added twice.
    static bool installed = false;
    if (installed) return;
    installed = true;
    Runtime::AddResetHook(&RenderSettings::Reset);
}

}  // namespace engine
