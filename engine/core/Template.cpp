/*
 * Builds object trees from a template's builder and World's build scopes. Prototype and Spawn open
 * a BuildScope, run the builder through BuildTree, and adjust the new root before the scope
 * closes. World counts nested scopes and wakes the objects when the outermost one ends, so hooks
 * see the adjusted tree.
 */
#include "engine/core/Template.h"

#include "engine/core/Boundary.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

BuildScope::BuildScope() { World::Get().BeginBuild(); }

BuildScope::~BuildScope() { World::Get().EndBuild(); }

Template::Template(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}

namespace {

Object* BuildTree(const Template& t, const Template::Builder& builder, const std::string& rootName) {
    Object* root = nullptr;
    Boundary::Call("template '" + t.name() + "'", [&] { root = builder(rootName); });
    if (!root) Log::Error("Template '" + t.name() + "' built nothing");
    return root;
}

}  // namespace

// Template names this class as a friend, which lets the file-local functions reach the private
// builder_.
class TemplateBuilding {
public:
    static Object* Build(const Template& t, const std::string& rootName) { return BuildTree(t, t.builder_, rootName); }
};

Object& Template::Prototype() const {
    // The handle reads missing once its object is destroyed, so the first call after World::Reset
    // builds a new prototype.
    if (!prototype_) {
        Object* root = nullptr;
        {
            BuildScope scope;
            root = TemplateBuilding::Build(*this, name_);
            if (!root) root = Object::Create(name_);
            // Hidden and never activated: no hook of it ever runs.
            root->SetActive(false);
            // Runs after the build because SetScene walks the children that exist now; ForEachLive
            // skips this scene.
            World::Get().SetScene(root, World::kHiddenScene);
        }
        prototype_ = root;
    }
    return *prototype_;
}

Vector3 Template::LocalScale() const { return Prototype().transform().localScale(); }
Quaternion Template::LocalRotation() const { return Prototype().transform().localRotation(); }

namespace {

Object* Spawn(const Template& t, const std::function<void(Object&)>& place) {
    Object* root = nullptr;
    {
        BuildScope scope;
        root = TemplateBuilding::Build(t, t.name() + "(Clone)");
        if (root) place(*root);
    }
    return root;
}

}  // namespace

Object* Instantiate(const Template& t) {
    return Spawn(t, [](Object&) {});
}

Object* Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent) {
    return Spawn(t, [&](Object& root) {
        // The parent comes first, since the world setters below convert through it. World scale is
        // kept: a root of scale 1 under a parent of scale 2 gets local scale 0.5.
        if (parent) root.transform().SetParent(parent, true);
        root.transform().SetPosition(position);
        root.transform().SetRotation(rotation);
    });
}

Object* Instantiate(const Template& t, Transform* parent, bool worldPositionStays) {
    return Spawn(t, [&](Object& root) {
        if (parent) root.transform().SetParent(parent, worldPositionStays);
    });
}

}  // namespace engine
