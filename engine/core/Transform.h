#pragma once
// Position, rotation and scale, local and world, in a parent/child hierarchy.
// Left-handed, y up, z forward. World values are composed up the chain on read.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform : public Component {
public:
    Transform();

    // --- local pose
    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    void SetLocalRotation(Quaternion q) { localRotation_ = q.Normalized(); }
    void SetLocalScale(Vector3 s) { localScale_ = s; }
    void SetLocalEulerAngles(Vector3 e) { localRotation_ = Quaternion::Euler(e); }

    // --- world pose
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    // Scale as seen in the world (product of the chain; rotation ignored).
    Vector3 lossyScale() const;
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q) {
        SetPosition(p);
        SetRotation(q);
    }

    // --- directions
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    // --- space conversion
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }

    // --- movement
    void Translate(Vector3 delta) { SetPosition(position() + delta); }
    void Rotate(Vector3 eulerDegrees) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDegrees)); }
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform& target) { LookAt(target.position()); }

    // --- hierarchy
    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world pose (scale included); otherwise the local pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return children_ ? children_->list : NoChildren(); }
    int childCount() const { return children_ ? static_cast<int>(children_->list.size()) : 0; }
    // Changes whenever a child comes, goes, moves among its siblings, has its own active flag
    // set or gains or loses a component: a layout of the children compares it to skip its work.
    uint32_t childrenVersion() const { return children_ ? children_->version : 0; }
    Transform* GetChild(int index) const;
    // Direct child by name; "a/b" descends.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;
    Transform& root();

private:
    friend class Object;
    friend class World;
    void DetachFromParent();
    static const std::vector<Transform*>& NoChildren();
    // The list of children, made with the first one; every change goes through ChildrenChanged.
    std::vector<Transform*>& ChildList();
    void ChildrenChanged() {
        if (children_) children_->version++;
    }
    // Component-wise a / b; 0 where b is 0 (a flat parent).
    static Vector3 DivideScale(Vector3 a, Vector3 b);

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    struct ChildSet {
        std::vector<Transform*> list;
        uint32_t version = 0;
    };
    std::unique_ptr<ChildSet> children_;  // made with the first child: most have none
};

}  // namespace engine
