#pragma once
// On the root of a decorative tree's grown model: owns the tree's fruit and
// shows them one by one once the tree is full-grown.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

class DecorativeTreeGrower : public engine::Component {
public:
    // --- fields
    std::vector<engine::Handle<engine::Transform>> breakableChildren;  // scene data; entries may be empty

    // The first fruit waits this long, then each fruit a random time in the range.
    static constexpr float kFirstFruitDelay = 0.5f;
    static constexpr float kFruitMinSeconds = 0.5f;
    static constexpr float kFruitMaxSeconds = 1.5f;

    // --- lifecycle
    // Every set fruit is shown.
    void OnEnable() override;

    // --- operations
    // Starts the fruit sequence on this tree.
    void StartGrowingFruits();
    // Hides every set fruit (a tree that starts growing shows none).
    void HideFruits();

private:
    engine::Routine GrowFruits();
};
