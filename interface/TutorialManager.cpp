/*
 * Walks through the steps in order, with currentStep as the shared position. Gameplay reports
 * enter through Report and TriggerNextStep, button presses through OnOkPressed, and both advance
 * through NextStep, which refreshes the effects, panel, typing, sound and guide line. Passing the
 * last step stores the completed flag; from then on Report forwards nothing and OnStart
 * deactivates the object.
 */
#include "interface/TutorialManager.h"

#include "engine/prefs/Preferences.h"
#include "interface/TutorialArrowLine.h"

engine::Handle<TutorialManager> TutorialManager::Instance;

namespace {
constexpr const char* kCompletedKey = "TutorialCompleted";
constexpr float kTypeSoundVolume = 0.15f;

// The length of the UTF-8 character that starts at `text[i]`.
size_t CharLength(const std::string& text, size_t i) {
    // Bytes of the form 10xxxxxx continue a character, so the two bytes C3 A9 give 2. The result
    // is at least 1, which keeps the loop in TypeText moving.
    size_t n = 1;
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
    return n;
}
}  // namespace

// --- lifecycle

void TutorialManager::OnCreate() {
    Instance = this;
    if (engine::Button* button = okButton.get()) {
        engine::Handle<TutorialManager> self(this);
        button->onClick.AddListener([self] { self->OnOkPressed(); });
    }
}

void TutorialManager::OnStart() {
    if (!IsRunning()) {
        object().SetActive(false);
        return;
    }
    NextStep();
}

// --- operations

void TutorialManager::TriggerNextStep(TutorialActionType action) {
    const int count = static_cast<int>(steps.size());
    if (count == 0 || currentStep < 0 || currentStep >= count) return;
    if (!steps[currentStep].waitForTrigger) return;

    if (action != steps[currentStep].actionType) {
        // A later step with that action counts as done, and those in between are skipped.
        int found = -1;
        // With BuySeed, SelectSeed, PlantSeed and step 0 current, a PlantSeed report finds index
        // 2, and NextStep then moves to 3. An action found only in earlier steps is dropped.
        for (int j = currentStep + 1; j < count && found < 0; ++j)
            if (steps[j].actionType == action) found = j;
        if (found < 0) return;
        currentStep = found;
    }
    if (engine::Object* p = panel.get()) p->SetActive(true);
    NextStep();
}

void TutorialManager::OnOkPressed() {
    if (currentStep < 0 || currentStep >= static_cast<int>(steps.size())) return;
    if (steps[currentStep].waitForTrigger) {
        // OK merely puts the panel away here; the step stays current until its action is reported.
        if (engine::Object* p = panel.get()) p->SetActive(false);
        return;
    }
    NextStep();
}

void TutorialManager::NextStep() {
    ++currentStep;
    if (currentStep >= static_cast<int>(steps.size())) {
        // Pins the index at the size, where the range checks of TriggerNextStep and OnOkPressed
        // turn further input away. An empty list gets here on the first call and completes at
        // once.
        currentStep = static_cast<int>(steps.size());
        EndTutorial();
        return;
    }
    const TutorialStep& step = steps[currentStep];
    // Clearing all effects before showing the current one keeps an object visible when two steps
    // share it.
    for (const TutorialStep& other : steps)
        if (engine::Object* effect = other.extraEffect.get()) effect->SetActive(false);
    if (engine::Object* effect = step.extraEffect.get()) effect->SetActive(true);

    if (engine::Object* p = panel.get()) p->SetActive(true);

    // Without this stop, an unfinished message would go on appending its characters to the same
    // label.
    StopRoutine(typingCoroutine);
    typingCoroutine = StartRoutine(TypeText(step.message));

    if (step.stepSound && audioSource) audioSource->PlayOneShot(step.stepSound, 1.0f);
    SetArrowTarget(step.targetType);
}

void TutorialManager::StartTutorial() {
    currentStep = -1;
    NextStep();
}

// --- helpers for the reporters

bool TutorialManager::IsRunning() { return engine::Preferences::GetInt(kCompletedKey, 0) != 1; }

void TutorialManager::Report(TutorialActionType action) {
    if (!IsRunning()) return;
    if (TutorialManager* tutorial = Instance.get()) tutorial->TriggerNextStep(action);
}

// --- helpers

void TutorialManager::EndTutorial() {
    if (engine::Object* p = panel.get()) p->SetActive(false);
    if (TutorialArrowLine* line = arrowLine.get()) line->HideLine();
    engine::Preferences::SetInt(kCompletedKey, 1);
    engine::Preferences::Save();
}

// The text is taken by value so that the routine keeps its own copy across the waits.
engine::Routine TutorialManager::TypeText(std::string text) {
    engine::Handle<engine::TextLabel> label = instructionText;
    label->SetText("");
    for (size_t i = 0; i < text.size();) {
        const size_t n = CharLength(text, i);
        label->text.append(text, i, n);
        i += n;
        if (typeSound && audioSource) audioSource->PlayOneShot(typeSound, kTypeSoundVolume);
        co_await engine::WaitSeconds(typingSpeed);
    }
}

void TutorialManager::SetArrowTarget(TutorialStep::TargetType type) {
    TutorialArrowLine* line = arrowLine.get();
    if (!line) return;
    using Target = TutorialStep::TargetType;
    switch (type) {
        case Target::SeedShop: line->targetPosition = line->seedShop; break;
        case Target::PlantArea: line->targetPosition = line->plantPos; break;
        case Target::Base: line->targetPosition = line->basePose; break;
        default: line->HideLine(); return;
    }
    // The target is already set here, so the line never appears pointing at the previous step's
    // place.
    line->ShowLine();
}
