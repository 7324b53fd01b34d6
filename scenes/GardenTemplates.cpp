/*
 * Makes the templates for saplings, shooting plants, fruit trees and projectiles. Each template
 * wraps a function that takes a root name, assembles a fresh object tree with its components and
 * returns the root. Sizes, colours and firing values are captured by value, so a template stays
 * usable after the call that made it has returned. The projectile template is created once and
 * shared, while the other functions make a new one per call.
 */
#include "scenes/GardenTemplates.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "garden/DecorativeTreeGrower.h"
#include "garden/ParticleOnMove.h"
#include "garden/PlantFireController.h"
#include "garden/Projectile.h"
#include "scenes/SceneObjects.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Object;
using engine::PrimitiveShape;
using engine::Vector3;

constexpr Color kLeafGreen{0.25f, 0.65f, 0.2f, 1};
constexpr Color kStemGreen{0.35f, 0.55f, 0.15f, 1};
constexpr Color kBark{0.45f, 0.3f, 0.15f, 1};
// Colours both the ball and its trail, so the two always match.
constexpr Color kShot{1.0f, 0.95f, 0.4f, 1};

}  // namespace

engine::TemplateRef SaplingTemplate(std::string name) {
    return std::make_shared<engine::Template>(std::move(name), [](const std::string& rootName) {
        auto* root = Object::Create(rootName);
        // The stem's height offset equals its y scale, 0.15, as with the plant's stalk (0.4) and
        // the tree's trunk (0.75). Change both together to keep the foot in place.
        MakePart(root, "Stem", PrimitiveShape::Cylinder, kStemGreen, {0, 0.15f, 0}, {0.05f, 0.15f, 0.05f});
        MakePart(root, "Leaves", PrimitiveShape::Sphere, kLeafGreen, {0, 0.32f, 0}, {0.22f, 0.12f, 0.22f});
        return root;
    });
}

engine::TemplateRef PlantTemplate(std::string name, Color head, PrimitiveShape headShape, float rootScale,
                                  TurretData turret) {
    return std::make_shared<engine::Template>(std::move(name), [=](const std::string& rootName) {
        auto* root = Object::Create(rootName);
        // Scales all children too, including the fire point: with a rootScale of 0.5 shots start
        // at height 0.5 instead of 1.
        root->transform().SetLocalScale(Vector3::one() * rootScale);
        MakePart(root, "Stalk", PrimitiveShape::Cylinder, kStemGreen, {0, 0.4f, 0}, {0.1f, 0.4f, 0.1f});
        MakePart(root, "Foliage", PrimitiveShape::Sphere, kLeafGreen, {0, 0.8f, 0}, {0.5f, 0.25f, 0.5f});
        MakePart(root, "Head", headShape, head, {0, 1.0f, 0.15f}, {0.35f, 0.35f, 0.35f});
        auto* firePoint = Object::Create("FirePoint", &root->transform());
        // At the height of the head and further forward, z 0.3 against 0.15, so shots start
        // towards its front.
        firePoint->transform().SetLocalPosition({0, 1.0f, 0.3f});

        auto* controller = root->AddComponent<PlantFireController>();
        controller->firePoint = &firePoint->transform();
        controller->fireRate = turret.fireRate;
        // Damage, speed and lifetime are set on the plant's controller, which is why the shared
        // projectile template carries no such values.
        controller->projectileDamage = turret.damage;
        controller->projectileSpeed = turret.speed;
        controller->projectileLifetime = turret.lifetime;
        controller->startAutoFire = true;  // the pool comes from the scene's pool manager
        return root;
    });
}

engine::TemplateRef TreeTemplate(std::string name, Color crown, Color fruit, float rootScale, int fruits) {
    return std::make_shared<engine::Template>(std::move(name), [=](const std::string& rootName) {
        auto* root = Object::Create(rootName);
        // Only the root gets the tag here, so a search by tag finds the tree and not its parts.
        root->tag = "trees";
        root->transform().SetLocalScale(Vector3::one() * rootScale);
        MakePart(root, "Trunk", PrimitiveShape::Cylinder, kBark, {0, 0.75f, 0}, {0.25f, 0.75f, 0.25f});
        MakePart(root, "Crown", PrimitiveShape::Sphere, crown, {0, 1.9f, 0}, {1.4f, 1.2f, 1.4f});
        auto* grower = root->AddComponent<DecorativeTreeGrower>();
        // The fruit hang around the crown's rim, a little lower each.
        for (int i = 0; i < fruits; ++i) {
            // Spreads the fruit evenly over a full turn. With 4 fruits, the second is at a quarter
            // turn, about (0, 1.70, 0.65). With 0 the loop never runs, so there is no division by
            // zero.
            const float turn = 6.2831853f * static_cast<float>(i) / static_cast<float>(fruits);
            const Vector3 at{0.65f * std::cos(turn), 1.75f - 0.05f * static_cast<float>(i), 0.65f * std::sin(turn)};
            Object* f = MakePart(root, "Fruit" + std::to_string(i + 1), PrimitiveShape::Sphere, fruit, at,
                                 Vector3::one() * 0.18f);
            // Only fruit enter the list, in the order of their numbers; trunk and crown are not
            // breakable.
            grower->breakableChildren.push_back(&f->transform());
        }
        return root;
    });
}

engine::TemplateRef ProjectileTemplate() {
    // Built on the first call; later calls return the same template, so everyone who asks shares
    // one.
    static const engine::TemplateRef projectile =
        std::make_shared<engine::Template>("Projectile", [](const std::string& rootName) {
            auto* root = Object::Create(rootName);
            root->layer = kProjectileLayer;
            AddShape(root, PrimitiveShape::Sphere, kShot);
            root->transform().SetLocalScale(Vector3::one() * 0.25f);
            auto* collider = root->AddComponent<engine::SphereCollider>();
            collider->radius = 3.0f;  // 0.75 world units: wider than the ball it draws
            // A trigger reports overlaps without pushing what it touches.
            collider->isTrigger = true;
            root->AddComponent<Projectile>();
            // A child of the ball, so it travels along. ParticleOnMove sits on the same object as
            // the particle system.
            auto* trail = Object::Create("Trail", &root->transform());
            auto* particles = trail->AddComponent<engine::ParticleSystem>();
            particles->loop = true;
            particles->startColor = kShot;
            trail->AddComponent<ParticleOnMove>();
            return root;
        });
    return projectile;
}

}  // namespace scenes
