/*
 * Wraps the recurring steps of building world objects: create, parent, place in local space, add a
 * component and fill in its fields. The smaller helpers serve the larger ones, MakePart drawing
 * through AddShape and AddVolume going through AddBox. Returned pointers let a builder refine the
 * result, for example by replacing a renderer's materials.
 */
#include "scenes/SceneObjects.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

namespace scenes {

engine::Renderer* AddShape(engine::Object* o, engine::PrimitiveShape shape, engine::Color color) {
    auto* renderer = o->AddComponent<engine::Renderer>();
    renderer->shape = shape;
    renderer->color = color;
    return renderer;
}

engine::Object* MakePart(engine::Object* parent, const std::string& name, engine::PrimitiveShape shape,
                         engine::Color color, engine::Vector3 localPosition, engine::Vector3 localScale) {
    auto* part = engine::Object::Create(name, &parent->transform());
    // Position and scale are local, so a part follows its parent when that is moved, turned or
    // scaled later.
    part->transform().SetLocalPosition(localPosition);
    part->transform().SetLocalScale(localScale);
    AddShape(part, shape, color);
    return part;
}

engine::Object* MakeChild(engine::Object* parent, const std::string& name, engine::Vector3 localPosition) {
    auto* child = engine::Object::Create(name, &parent->transform());
    child->transform().SetLocalPosition(localPosition);
    return child;
}

engine::BoxCollider* AddBox(engine::Object* o, engine::Vector3 size, engine::Vector3 center, bool trigger) {
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->center = center;
    box->isTrigger = trigger;
    return box;
}

engine::BoxCollider* AddVolume(engine::Object* o, engine::Vector3 size) {
    // The centre is raised by half the height so the box starts at the object's origin: a height
    // of 2 gives a centre at y 1 and a span from 0 to 2.
    return AddBox(o, size, {0, size.y / 2, 0}, true);
}

engine::Object* MakeMainCamera(engine::Vector3 position, engine::Vector3 euler) {
    auto* camera = engine::Object::Create("MainCamera");
    camera->tag = "MainCamera";
    camera->transform().SetPosition(position);
    camera->transform().SetEulerAngles(euler);
    camera->AddComponent<engine::Camera>();
    return camera;
}

// Compares whole names, and the first match wins when roots share one. The builder that creates
// the root has to run before the caller, otherwise the result is null.
engine::Object* SceneRoot(const std::string& name) {
    for (engine::Object* root : engine::SceneManager::RootObjects(false))
        if (root->name == name) return root;
    return nullptr;
}

}  // namespace scenes
