#pragma once
// Internal to sdk/zentara: the stand-in's state, slot by slot, and what its
// files share. Zentara.cpp holds the state, the values and the start-up;
// ZentaraEvents.cpp the events and their raising on the main thread;
// ZentaraAds.cpp the ads of each format; ZentaraScript.cpp the scripts.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "sdk/zentara/Zentara.h"

namespace zentara::detail {

inline constexpr std::array<const char*, 6> kSlots = {"banner", "banner2", "mrec", "interstitial", "rewarded", "appopen"};
inline constexpr const char* kUnknownUnit = "unknown-unit";

enum class Kind { Banner, MRec, Interstitial, Rewarded, AppOpen };
Kind KindOf(const std::string& slot);

struct Slot {
    std::string unit;  // from the dashboard
    bool created = false, loaded = false, visible = false, paidThisLoad = false;
    std::string position;
    float width = 0;
    std::string adaptive;
    LoadOutcome load;
    std::optional<ShowOutcome> nextShow;
    std::optional<double> revenue;
    std::optional<double> nextRevenue;  // of the next paid event only
    bool shown = false;                 // an ad of the slot has been on screen
};

struct State {
    std::map<std::string, Slot, std::less<>> slots;
    std::map<std::string, std::string, std::less<>> slotOfUnit;
    bool started = false, initialized = false, reportsReady = true, consent = false;
    std::string networkName = "Simulated Exchange";
    std::optional<ShowingAd> showing;
    uint64_t showId = 0;  // the live show that timed events belong to
};

// --- the state (reset with the simulation) and its slots
State& S();
Slot& SlotNamed(const std::string& slot);
std::string SlotFor(const std::string& adUnit);  // kUnknownUnit when not named
AdInfo InfoFor(const std::string& slot);
void Record(const std::string& line);  // "mediation <line>" in the journal

// --- the simulated service's answers
// Answers a load (or a banner's creation) by the slot's scripted outcome.
void AnswerLoad(const std::string& slot);
// A load or creation before the SDK was started is dropped.
bool Accepts(const std::string& call);

// --- raising events (main thread, from the queue)
void ClearEvents();  // every handler of every event
void RaiseLoadedNow(const std::string& slot);
void RaiseLoadFailedNow(const std::string& slot, ErrorCode code);
void RaiseRevenueNow(const std::string& slot, std::optional<double> revenue);
void RaiseClickedNow(const std::string& slot);
void RaiseDisplayedNow(const std::string& slot);
void RaiseHiddenNow(const std::string& slot);
void RaiseRewardNow(const std::string& slot);
// `ofShow` names the show whose display failed; a refused show has none and
// leaves the ad on screen alone.
void RaiseDisplayFailedNow(const std::string& slot, ErrorCode code, std::optional<uint64_t> ofShow);

}  // namespace zentara::detail
