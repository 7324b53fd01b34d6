#pragma once
// The scenes' world pieces, shared by every builder: shapes and parts drawn
// with a primitive, children, box colliders and trigger volumes, the main
// camera, and the roots of the scene being built.

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {
class BoxCollider;
}

namespace scenes {

// --- shapes
// Draws the object as `shape` in `color`.
engine::Renderer* AddShape(engine::Object* o, engine::PrimitiveShape shape, engine::Color color);
// A child drawn as `shape`, at `localPosition` and `localScale` of its parent.
engine::Object* MakePart(engine::Object* parent, const std::string& name, engine::PrimitiveShape shape,
                         engine::Color color, engine::Vector3 localPosition, engine::Vector3 localScale);
// A child at `localPosition` of its parent.
engine::Object* MakeChild(engine::Object* parent, const std::string& name,
                          engine::Vector3 localPosition = engine::Vector3::zero());

// --- colliders
engine::BoxCollider* AddBox(engine::Object* o, engine::Vector3 size, engine::Vector3 center, bool trigger);
// A trigger box of `size` standing on the object's origin: what the player walks into.
engine::BoxCollider* AddVolume(engine::Object* o, engine::Vector3 size);

// --- the camera
// The camera the scene is seen through, tagged "MainCamera", at `position` turned by `euler`.
engine::Object* MakeMainCamera(engine::Vector3 position, engine::Vector3 euler);

// --- the scene being built
// The builders before this one made these, and they are not woken yet, so the usual queries do
// not see them: they are looked up among the scene's roots.
// The first root named `name`; null when there is none.
engine::Object* SceneRoot(const std::string& name);
// The first component `C` on a root; null when there is none.
template <class C>
C* SceneRootComponent() {
    for (engine::Object* root : engine::SceneManager::RootObjects(false))
        if (C* c = root->GetComponent<C>()) return c;
    return nullptr;
}

}  // namespace scenes
