#pragma once
// The first games' step-by-step tutorial. Each step types an instruction into
// a panel, may show an extra object and play a sound, and points the guide line
// at where to go; it ends with its action reported by the gameplay, or with the
// OK button when it waits for none. The gameplay reports only while the
// tutorial has not been completed ("TutorialCompleted" is not 1), and does
// nothing when the scene has no tutorial manager. The last manager created wins.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

class TutorialArrowLine;

class TutorialManager : public engine::Component {
public:
    enum class TutorialActionType : int32_t { None, BuySeed, SelectSeed, PlantSeed, KillZorblin, SelectZorblin, PlaceZorblin };

    struct TutorialStep {
        enum class TargetType : int32_t { None, SeedShop, PlantArea, Base };

        std::string message;  // typed into the panel
        TargetType targetType = TargetType::None;
        TutorialActionType actionType = TutorialActionType::None;
        engine::Handle<engine::Object> extraEffect;  // optional; shown only while this step is current
        bool waitForTrigger = true;  // false: only OK ends the step and actions are ignored
        engine::Asset<engine::AudioClip> stepSound;  // optional; played once when the step begins
    };

    // --- fields
    static engine::Handle<TutorialManager> Instance;
    engine::Handle<engine::Object> panel;
    engine::Handle<engine::TextLabel> instructionText;
    engine::Handle<engine::Button> okButton;
    float typingSpeed = 0.03f;  // seconds of game time after each typed character
    engine::Handle<engine::AudioSource> audioSource;  // optional
    engine::Asset<engine::AudioClip> typeSound;       // optional: the typing click
    engine::Handle<TutorialArrowLine> arrowLine;      // optional
    std::vector<TutorialStep> steps;                  // scene data, in order

private:
    int currentStep = -1;  // -1 before the first step, steps.size() after the end
    engine::RoutineHandle typingCoroutine;

public:
    // --- lifecycle
    void OnCreate() override;
    // A completed tutorial deactivates its own object; otherwise the first step begins.
    void OnStart() override;

    // --- operations
    // A progress report of the gameplay or of a trigger volume.
    void TriggerNextStep(TutorialActionType action);
    // The OK button's handler.
    void OnOkPressed();
    void NextStep();
    // Back to the beginning; nothing in the game calls it.
    void StartTutorial();
    int GetCurrentStepIndex() const { return currentStep; }

    // --- helpers for the reporters
    // True while the preference "TutorialCompleted" (int) is not 1.
    static bool IsRunning();
    // While the tutorial runs and the scene has a manager: TriggerNextStep(action).
    static void Report(TutorialActionType action);

private:
    void EndTutorial();
    engine::Routine TypeText(std::string text);
    void SetArrowTarget(TutorialStep::TargetType type);
};
