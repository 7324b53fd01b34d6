#pragma once
// Object templates: named builders that assemble an object tree and wire the
// references inside it. Instantiating builds a fresh tree named
// "<template>(Clone)" and then activates it.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Object;
class Transform;

class Template {
public:
    // The builder returns the root it made (created with Object::Create).
    using Builder = std::function<Object*(const std::string& rootName)>;

    Template(std::string name, Builder builder);
    const std::string& name() const { return name_; }

    // One built, never-activated instance, for reading the template's own
    // values (its root's scale and rotation).
    Object& Prototype() const;
    Vector3 LocalScale() const;
    Quaternion LocalRotation() const;

private:
    friend class TemplateBuilding;
    std::string name_;
    Builder builder_;
    mutable Handle<Object> prototype_;
};

using TemplateRef = std::shared_ptr<const Template>;

// --- instantiation
// At the template's own local pose, as a root.
Object* Instantiate(const Template& t);
// At a world pose, optionally under a parent.
Object* Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
// Under a parent: worldPositionStays=false keeps the template's local pose.
Object* Instantiate(const Template& t, Transform* parent, bool worldPositionStays = false);

// Groups object creation so that creation and enabling run once the whole
// tree is built (scene builders and templates use it).
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace engine
