#pragma once
// Scene lighting stand-in: lights with an intensity, and the scene-wide
// settings (skybox, ambient and reflection intensity) with the refresh of the
// environment lighting that makes a change of them take effect. Headless this
// is state that tests and scenarios read; the desktop front end draws from it.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class Light : public Component {
public:
    float intensity = 1.0f;
    Color color = Color::white();

    // The light that lights the scene: the first enabled light on an object active in the
    // hierarchy, in creation order; null when there is none.
    static Light* Sun();
};

class RenderSettings {
public:
    // --- the scene's environment (back to the defaults on a runtime reset)
    static Asset<Material> skybox();
    static void SetSkybox(Asset<Material> material);
    static float ambientIntensity();
    static void SetAmbientIntensity(float intensity);
    static float reflectionIntensity();
    static void SetReflectionIntensity(float intensity);

    // --- environment refresh
    // Takes the current skybox and intensities into the environment lighting.
    static void UpdateEnvironment();
    // Refreshes since the last reset.
    static int environmentUpdates();

    // --- lifetime
    static void Reset();
    // Registers Reset as a runtime reset hook; later calls do nothing.
    static void Install();
};

}  // namespace engine
