/*
 * Control passes through two waits. OnStart launches a routine that suspends until the services
 * core is done, and the answer to the fetch then arrives as an event, not as a result of the
 * routine. The handler copies the answer into the public fields first and calls the ad service
 * last, so loads started there see the new switches.
 */
#include "ads/RemoteConfigurationSetting.h"

#include <memory>

#include "ads/Ads_Manager.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

engine::Handle<RemoteConfigurationSetting> RemoteConfigurationSetting::instance;

// --- lifecycle

void RemoteConfigurationSetting::OnStart() { StartRoutine(StartUp()); }

engine::Routine RemoteConfigurationSetting::StartUp() {
    // Set before the first suspension, so the handle already leads here while the core is still
    // starting.
    instance = this;
    // Completes for a failed start too, so the fetch below is requested either way.
    co_await InitializeCorvaneServices();
    // Subscribed before the fetch, so an answer cannot come before its handler is in place.
    corvane::RemoteConfig::FetchCompleted.Add(this, &RemoteConfigurationSetting::OnRemoteConfigFetched);
    corvane::RemoteConfig::FetchConfigs(UserAttributes{}, AppAttributes{});  // the only fetch of the run
}

// --- operations

engine::Routine RemoteConfigurationSetting::InitializeCorvaneServices() {
    std::shared_ptr<const corvane::InitializationTask> task = corvane::Services::InitializeAsync();
    // A named awaiter holding a plain pointer: no temporary with an owning capture lives across
    // the suspension (the compiler destroys such temporaries of a co_await twice). `task` keeps
    // the task alive meanwhile.
    const corvane::InitializationTask* pending = task.get();
    engine::WaitUntil started([pending] { return pending->isCompleted; });
    co_await started;
    if (task->isFaulted)
        engine::Log::Error("Failed to initialize Corvane Services: " + task->errorMessage);
    else
        engine::Log::Info("Corvane Services initialized successfully.");
}

void RemoteConfigurationSetting::OnRemoteConfigFetched(corvane::ConfigResponse response) {
    switch (response.requestOrigin) {
        case corvane::ConfigOrigin::Remote: engine::Log::Info("Using remote configuration values."); break;
        case corvane::ConfigOrigin::Cached: engine::Log::Info("Using cached configuration values."); break;
        case corvane::ConfigOrigin::Default: engine::Log::Info("Using default configuration values."); break;
    }

    const corvane::AppConfig& config = corvane::RemoteConfig::appConfig();
    // The second argument stands in for a missing key. A switch set to true in the scene therefore
    // turns false when the answer lacks its key.
    adInitializattion = config.GetBool("adInitialization", false);
    bannerad = config.GetBool("bannerad", false);
    banner2 = config.GetBool("banner2", false);
    adaptiveBanner = config.GetBool("adaptiveBanner", false);
    mediumad = config.GetBool("mediumad", false);
    ingameadtime = config.GetFloat("ingameadtime", 0);
    appopenupdate = config.GetBool("appopenupdate", false);
    interstialupdate = config.GetBool("interstialupdate", false);
    kelvaneappopenadd = config.GetBool("iskelvaneappopenadd", false);
    kelvaneinterstitial = config.GetBool("iskelvaneeinter", false);

    // The ad service belongs on this object; without it the answer only sets the switches.
    Ads_Manager* ads = object().GetComponent<Ads_Manager>();
    if (!ads && (kelvaneappopenadd || adInitializattion))
        engine::Log::Error("RemoteConfigurationSetting: no Ads_Manager on '" + object().name +
                           "'; the ads are not loaded");
    // Raised before LoadAllAds. MediationAdapterConsent also reads it, once the adapter is ready,
    // to decide on the app-open load.
    if (ads && kelvaneappopenadd) ads->isKelvaneAppOpen = true;
    if (ads && adInitializattion) ads->LoadAllAds();

    engine::Log::Info("Fetched value for 'someKey': " + config.GetString("someKey", "defaultValue"));
}
