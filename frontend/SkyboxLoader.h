#pragma once
// Lights the gameplay scene for the stored time of day on its first frame:
// skybox, sun intensity, ambient and reflection intensity, then a refresh of
// the environment lighting.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Lighting.h"

class SkyboxLoader : public engine::Component {
public:
    // --- fields (scene data)
    engine::Asset<engine::Material> daySkybox;
    engine::Asset<engine::Material> nightSkybox;
    engine::Handle<engine::Light> sunLight;
    float dayIntensity = 1.2f;
    float nightIntensity = 0.2f;

    // --- lifecycle
    void OnStart() override;

    // --- operations
    void SetDay();
    void SetNight();
    // Reads "TimeOfDay": 0 is day, any other value night.
    void ApplySavedEnvironment();

private:
    static constexpr const char* PREF_KEY = "TimeOfDay";
    void Apply(const engine::Asset<engine::Material>& skybox, float sunIntensity, float ambient, float reflection);
};
