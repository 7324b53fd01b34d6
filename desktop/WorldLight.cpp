#include "desktop/WorldPainter.h"

#include <algorithm>
#include <cmath>

#include "desktop/WorldPass.h"
#include "engine/core/Transform.h"
#include "engine/render/Lighting.h"

namespace desktop {

using engine::Color;
using engine::Vector3;
using namespace detail;

namespace {

// Lighting per vertex: a fragment only writes the colour it is handed.
const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iParams;  // lit, flash, two-sided
uniform mat4 uViewProj;
uniform vec3 uSunDir;
uniform vec3 uSun;
uniform vec3 uFillDir;
uniform vec3 uFill;
uniform vec3 uAmbient;
uniform float uFloor;
uniform float uExposure;
uniform vec3 uFog;
uniform vec3 uEye;
out vec4 vColor;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
    vec3 toEye = uEye - world.xyz;
    if (iParams.z > 0.5 && dot(n, toEye) < 0.0) n = -n;
    vec4 albedo = aColor * iColor;
    vec3 light = uAmbient + uSun * max(dot(n, -uSunDir), 0.0) + uFill * max(dot(n, -uFillDir), 0.0);
    light = max(light * uExposure, vec3(uFloor));
    vec3 c = mix(albedo.rgb, albedo.rgb * light, iParams.x);
    c = mix(c, vec3(1.0), iParams.y);
    float haze = clamp((length(toEye) - 40.0) / 160.0, 0.0, 0.6) * iParams.x;
    vColor = vec4(mix(c, uFog, haze), albedo.a);
    gl_Position = uViewProj * world;
}
)";

const char* kFragmentShader = R"(
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace

ToneLight ToneFor(const SceneLook& look) {
    ToneLight t;
    const float sun = 0.75f * look.sunIntensity;
    const float ambient = 0.45f * look.ambient;
    t.sun = {look.sun.r * sun, look.sun.g * sun, look.sun.b * sun, 1};
    // The ambient light takes the sky's tint.
    t.ambient = {(0.6f + 0.4f * look.sky.r) * ambient, (0.6f + 0.4f * look.sky.g) * ambient,
                 (0.6f + 0.4f * look.sky.b) * ambient, 1};
    // A dim scene is lifted part of the way back, never brighter than a lit day; it stays darker.
    const float key = Luminance(t.sun) + Luminance(t.ambient);
    t.exposure = key > 1e-4f ? std::clamp(std::pow(1.0f / key, 0.6f), 1.0f, 2.5f) : 2.5f;
    return t;
}

bool WorldPainter::LinkProgram(std::string& error) {
    program_ = BuildProgram(kVertexShader, kFragmentShader, error);
    if (!program_) return false;
    uViewProj_ = glGetUniformLocation(program_, "uViewProj");
    uSunDir_ = glGetUniformLocation(program_, "uSunDir");
    uSun_ = glGetUniformLocation(program_, "uSun");
    uFillDir_ = glGetUniformLocation(program_, "uFillDir");
    uFill_ = glGetUniformLocation(program_, "uFill");
    uAmbient_ = glGetUniformLocation(program_, "uAmbient");
    uFloor_ = glGetUniformLocation(program_, "uFloor");
    uExposure_ = glGetUniformLocation(program_, "uExposure");
    uFog_ = glGetUniformLocation(program_, "uFog");
    uEye_ = glGetUniformLocation(program_, "uEye");
    return true;
}

void WorldPainter::ReadLook() {
    look_ = SceneLook{};
    // The sky shows the skybox as it is; the ambient level changes only with a refresh of the
    // environment lighting, as the scene's code asks for one.
    if (auto skybox = engine::RenderSettings::skybox()) look_.sky = skybox->color;
    const int updates = engine::RenderSettings::environmentUpdates();
    if (!ambientKnown_ || updates != seenUpdates_) {
        ambient_ = engine::RenderSettings::ambientIntensity();
        seenUpdates_ = updates;
        ambientKnown_ = true;
    }
    look_.ambient = ambient_;
    if (const engine::Light* light = engine::Light::Sun()) {
        look_.sun = light->color;
        look_.sunIntensity = light->intensity;
        look_.sunDirection = light->transform().forward();
        look_.sceneLight = true;
    }
}

void WorldPainter::SetUpProgram() {
    glUseProgram(program_);
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, viewProj_.m);
    ToneLight tone = ToneFor(look_);
    Vector3 sunDir = look_.sunDirection.Normalized();
    Vector3 fillDir{0, -1, 0};
    Color fill{0, 0, 0, 1};
    if (!look_.sceneLight) {
        // No light of the scene's own (the menus): a key light from the front left of what the
        // camera looks at, and a weaker fill from the right.
        sunDir = (forward_ + cameraRight_ * 0.7f - cameraUp_ * 0.6f).Normalized();
        fillDir = (forward_ * 0.6f - cameraRight_ * 1.0f - cameraUp_ * 0.1f).Normalized();
        fill = {0.3f, 0.32f, 0.36f, 1};
    }
    glUniform3f(uSunDir_, sunDir.x, sunDir.y, sunDir.z);
    glUniform3f(uSun_, tone.sun.r, tone.sun.g, tone.sun.b);
    glUniform3f(uFillDir_, fillDir.x, fillDir.y, fillDir.z);
    glUniform3f(uFill_, fill.r, fill.g, fill.b);
    glUniform3f(uAmbient_, tone.ambient.r, tone.ambient.g, tone.ambient.b);
    glUniform1f(uFloor_, tone.floor);
    glUniform1f(uExposure_, tone.exposure);
    glUniform3f(uFog_, look_.sky.r, look_.sky.g, look_.sky.b);
    glUniform3f(uEye_, eye_.x, eye_.y, eye_.z);
}

}  // namespace desktop
