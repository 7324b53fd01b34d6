#pragma once
// The first games' step-by-step tutorial. The gameplay reports its progress
// actions here, but only while the tutorial has not been completed
// ("TutorialCompleted" is not 1), and does nothing when the scene has no
// tutorial manager. The last manager created wins.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class TutorialManager : public engine::Component {
public:
    enum class TutorialActionType { None, BuySeed, SelectSeed, PlantSeed, KillZorblin, SelectZorblin, PlaceZorblin };

    // --- fields
    static engine::Handle<TutorialManager> Instance;

    // --- lifecycle
    void OnCreate() override;

    // --- operations
    void TriggerNextStep(TutorialActionType action);

    // --- helpers for the reporters
    // True while the preference "TutorialCompleted" (int) is not 1.
    static bool IsRunning();
    // While the tutorial runs and the scene has a manager: TriggerNextStep(action).
    static void Report(TutorialActionType action);
};
