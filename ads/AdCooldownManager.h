#pragma once
// Counts the remote ad time down on a label, then shows a panel whose button
// plays an interstitial (from the two networks in turn) and restarts the count.
// The remote time is read once, on the first frame; without a usable one the
// label reads "  Waiting..." for the rest of the scene.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

class AdCooldownManager : public engine::Component {
public:
    // --- fields
    float cooldownTime = 45;  // replaced by the remote time before any count runs
    engine::Handle<engine::Object> adPanel;
    engine::Handle<engine::Button> adButton;
    engine::Handle<engine::TextLabel> countdownText;  // optional

private:
    float timer = 0;

public:
    int adcounter = 0;  // 0: the next press may use the second network

private:
    bool configLoaded = false;

public:
    // --- lifecycle
    void OnStart() override;
    void OnUpdate() override;

    // --- operations
    void ResetTimer();
    void OnAdButtonClicked();

    float TimeLeft() const { return timer; }
};
