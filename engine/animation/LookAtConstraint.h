#pragma once
// Look-at constraint: turns its object's forward axis toward the weighted
// mean position of its sources. Constraints are applied once a frame after
// the after-every-frame hooks, so they see where cameras moved this frame.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace engine {

struct ConstraintSource {
    Handle<Transform> sourceTransform;
    float weight = 1.0f;
};

class LookAtConstraint : public Component {
public:
    bool constraintActive = true;
    float weight = 1.0f;  // blend between the current rotation (0) and the constrained one (1)
    float roll = 0;       // degrees about the forward axis
    Vector3 worldUp = Vector3::up();

    // --- sources
    int sourceCount() const { return static_cast<int>(sources_.size()); }
    int AddSource(ConstraintSource source);
    // Out-of-range indices are ignored (and read as an empty source).
    void RemoveSource(int index);
    ConstraintSource GetSource(int index) const;
    void SetSource(int index, ConstraintSource source);
    void SetSources(std::vector<ConstraintSource> sources) { sources_ = std::move(sources); }
    const std::vector<ConstraintSource>& sources() const { return sources_; }

    // Applies the constraint now (the engine calls it every frame).
    void Apply();

    static void Install();

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    std::vector<ConstraintSource> sources_;
    bool registered_ = false;
};

}  // namespace engine
