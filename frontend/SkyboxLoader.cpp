/*
 * Turns one stored setting into a full set of lighting values. Day and night differ only in the
 * arguments they pass to Apply, which does all the writing.
 */
#include "frontend/SkyboxLoader.h"

#include "engine/prefs/Preferences.h"

namespace {
// Fixed environment levels of day and night.
constexpr float kDayAmbient = 1.0f, kDayReflection = 1.0f;
constexpr float kNightAmbient = 0.3f, kNightReflection = 0.4f;
}  // namespace

void SkyboxLoader::OnStart() { ApplySavedEnvironment(); }

void SkyboxLoader::SetDay() { Apply(daySkybox, dayIntensity, kDayAmbient, kDayReflection); }

void SkyboxLoader::SetNight() { Apply(nightSkybox, nightIntensity, kNightAmbient, kNightReflection); }

void SkyboxLoader::ApplySavedEnvironment() {
    if (engine::Preferences::GetInt(PREF_KEY, 0) != 0) SetNight();
    else SetDay();
}

void SkyboxLoader::Apply(const engine::Asset<engine::Material>& skybox, float sunIntensity, float ambient,
                         float reflection) {
    // An unset skybox or sun is skipped and leaves the scene's own in place; the ambient and
    // reflection levels are set regardless.
    if (skybox) engine::RenderSettings::SetSkybox(skybox);
    if (sunLight) sunLight->intensity = sunIntensity;
    engine::RenderSettings::SetAmbientIntensity(ambient);
    engine::RenderSettings::SetReflectionIntensity(reflection);
    // Comes last so that the refresh sees the skybox and levels set above.
    engine::RenderSettings::UpdateEnvironment();
}
