#pragma once
// The ad keys and ad unit identifiers of this build, read from the ads
// configuration file (config/ads.json in the repository, with placeholder
// values). They are never written in source and never logged.
//
//   { "mediation": { "sdkKey": "<86 letters and digits>",
//                    "adUnits": { "banner": "<16 hex digits>", "banner2": ..., "mrec": ...,
//                                 "interstitial": ..., "rewarded": ..., "appopen": ... } },
//     "second":    { "appId": "<text>",
//                    "adUnits": { "banner": "<text>", "interstitial": ..., "appopen": ... } } }

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

struct AdsConfiguration {
    // --- the mediation SDK
    std::string sdkKey;
    std::string banner, banner2, mrec, interstitial, rewarded, appOpen;
    // --- the second ad network
    std::string secondAppId, secondBanner, secondInterstitial, secondAppOpen;

    // The configuration in `file`, or the reason it cannot be used (naming the
    // file). Only a regular file of at most 1 MiB is read, without blocking on
    // a pipe; nothing in the file makes this throw.
    static std::variant<AdsConfiguration, std::string> Load(const std::filesystem::path& file);

    // --- where the configuration files are (the driver sets it from its options)
    static void UseFolder(const std::filesystem::path& folder);
    static const std::filesystem::path& Folder();
    static std::filesystem::path AdsFile() { return Folder() / "ads.json"; }
    static std::filesystem::path RemoteFile() { return Folder() / "remote.json"; }
};
