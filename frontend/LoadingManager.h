#pragma once
// The loading overlay of a scene: a bar that fills over a fixed time in game
// time, after which the next scene starts loading or a menu panel changes. In
// the first scene it also holds the consent gate: until the player has
// accepted once, every launch shows the consent panel instead of the bar.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"

class LoadingManager : public engine::Component {
public:
    // --- fields
    static engine::Handle<LoadingManager> Instance;  // the overlay of the current scene
    engine::Handle<engine::Object> Loading;           // shown while the bar fills
    engine::Handle<engine::Image> fillImage;          // the bar, fill 0 (empty) to 1 (full)
    float fillDuration = 5.0f;                        // seconds of game time
private:
    bool isFilling = false;  // a bar run is in progress
public:
    std::string SceneToLoad;                     // loaded by the first frame and by accept; may be empty
    engine::Handle<engine::Object> consentPanal;  // accept button and privacy link
    std::string privacyPolicy;                    // web address of the privacy-policy page

    // --- lifecycle
    void OnCreate() override;
    // The consent gate, then the bar toward SceneToLoad.
    void OnStart() override;

    // --- operations
    // One bar run, then the scene load (waitForScene and a name) or the action;
    // ignored while a run is in progress.
    void RunWithLoading(std::function<void()> actionToRun, bool waitForScene, std::string sceneName);
    // The consent panel's accept button: stores consent (saved at once) and runs the bar.
    void OkAccepted();
    // The consent panel's privacy link: opens a well-formed http(s) address only.
    void OpenPrivacy();
    void PlayGame();
    void ShowAppOpenDelay() {}
    bool IsFilling() const { return isFilling; }

private:
    static constexpr const char* kConsentKey = "ConsentAd";
    engine::Routine LoadingRoutine(std::function<void()> actionToRun, bool waitForScene, std::string sceneName);
};
