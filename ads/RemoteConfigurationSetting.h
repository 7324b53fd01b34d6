#pragma once
// The ad switches set remotely for the whole game. On its first frame the
// component starts the services core, asks the remote configuration service
// once for the current values and applies the answer: nine switches and one
// number in its fields, which network serves app-open ads, and, when ads are
// switched on, a load of every format by the ad service on the same object.
// Until the answer arrives the fields hold their scene values.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "sdk/corvane/Corvane.h"

class RemoteConfigurationSetting : public engine::Component {
public:
    // --- fields (scene values until the fetch completes)
    static engine::Handle<RemoteConfigurationSetting> instance;  // set first thing in the start-up, never cleared

    bool adInitializattion = false;  // "adInitialization": master switch of loads and shows
    float ingameadtime = 0;          // "ingameadtime": period of the in-game ad timers, seconds
    bool bannerad = false;           // "bannerad"
    bool banner2 = false;            // "banner2"
    bool adaptiveBanner = false;     // "adaptiveBanner"
    bool interstitialad = false;     // no remote key; nothing reads it
    bool mediumad = false;           // "mediumad"
    bool rewardedad = false;         // no remote key; nothing reads it
    bool appopenad = false;          // no remote key; nothing reads it
    bool appopenupdate = false;      // "appopenupdate"
    bool interstialupdate = false;   // "interstialupdate"
    bool isAdAppopen = false;        // no remote key; nothing reads it
    bool kelvaneappopenadd = false;  // "iskelvaneappopenadd": app-open ads from the second network
    bool kelvaneinterstitial = false;  // "iskelvaneeinter": the second network's interstitial is preferred

    // Passed to the fetch; both are empty.
    struct UserAttributes {};
    struct AppAttributes {};

    // --- lifecycle
    void OnStart() override;

    // --- operations
    // Starts the services core and completes when it has started or failed to
    // start; a failure is logged and never stops the start-up.
    engine::Routine InitializeCorvaneServices();
    // Applies an answer of the remote configuration service.
    void OnRemoteConfigFetched(corvane::ConfigResponse response);

private:
    engine::Routine StartUp();
};
