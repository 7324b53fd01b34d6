#pragma once
// Object templates of the garden: saplings, grown turret plants, decorative
// trees with their fruit, and the projectile. The item catalogue's records
// point at them.

#include <string>

#include "engine/core/Template.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace scenes {

// --- physics layers of the garden (named by the scene builder)
inline constexpr int kGardenLayer = 8;      // plots: the tap ray reaches them, projectiles pass over them
inline constexpr int kProjectileLayer = 9;  // projectiles never touch one another or the plots

// The turret values of one grown plant.
struct TurretData {
    float fireRate;  // seconds between two shots
    float damage;    // per projectile
    float speed;     // world units per second; with the lifetime this is the reach
    float lifetime;  // seconds
};

// --- templates (each call builds a new template; the catalogue keeps one per record)
// A small green sprout: shown for the first growth second and held in the hand.
engine::TemplateRef SaplingTemplate(std::string name);
// A grown plant: stalk, foliage and a coloured head, a "FirePoint" at the head and a
// PlantFireController that starts firing on its own once the plant is grown. Growth
// scales it from unit size up to `rootScale`.
engine::TemplateRef PlantTemplate(std::string name, engine::Color head, engine::PrimitiveShape headShape,
                                  float rootScale, TurretData turret);
// A decorative tree tagged "trees": trunk, crown and `fruits` fruit in its
// DecorativeTreeGrower, shown one by one once the tree is full-grown.
engine::TemplateRef TreeTemplate(std::string name, engine::Color crown, engine::Color fruit, float rootScale,
                                 int fruits);
// The plants' projectile: a small trigger sphere with a Projectile, a trail that runs
// while it flies, on the projectile layer.
engine::TemplateRef ProjectileTemplate();

}  // namespace scenes
