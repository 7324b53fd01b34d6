// The stand-in's scripts: the dashboard's ad units, the outcomes of loads and
// shows, revenue, and events raised as the SDK would (from any thread).

#include <string>
#include <string_view>

#include "sdk/Simulation.h"
#include "sdk/zentara/Zentara.h"
#include "sdk/zentara/ZentaraState.h"

namespace zentara {

using namespace detail;

namespace {

// Posts `raise` for the slot to the main-thread queue; safe from any thread.
template <class F>
void Post(const std::string& slot, F raise) {
    sdk::Deliver([slot, raise] { raise(slot); });
}

}  // namespace

bool Script::IsSlot(std::string_view slot) {
    for (const char* s : kSlots)
        if (slot == s) return true;
    return false;
}

void Script::NameAdUnit(const std::string& adUnit, const std::string& slot) {
    S().slotOfUnit[adUnit] = slot;
    SlotNamed(slot).unit = adUnit;
    sdk::Journal::AddSecret(adUnit, "[" + slot + " unit]");
}

std::string Script::SlotOf(const std::string& adUnit) { return SlotFor(adUnit); }

void Script::SetLoadOutcome(const std::string& slot, LoadOutcome outcome) { SlotNamed(slot).load = outcome; }
void Script::SetNextShow(const std::string& slot, ShowOutcome outcome) { SlotNamed(slot).nextShow = outcome; }
void Script::SetReportsReady(bool ready) { S().reportsReady = ready; }
void Script::SetRevenue(const std::string& slot, double revenue) { SlotNamed(slot).revenue = revenue; }
void Script::SetNetworkName(const std::string& name) { S().networkName = name; }
void Script::SetNextRevenue(const std::string& slot, double revenue) { SlotNamed(slot).nextRevenue = revenue; }
bool Script::WasShown(const std::string& slot) { return SlotNamed(slot).shown; }

void Script::RaiseReady() {
    sdk::Deliver([] {
        S().initialized = true;
        Sdk::OnSdkInitializedEvent(SdkConfiguration{S().consent});
    });
}
void Script::RaiseLoaded(const std::string& slot) { Post(slot, RaiseLoadedNow); }
void Script::RaiseLoadFailed(const std::string& slot, ErrorCode code) {
    sdk::Deliver([slot, code] { RaiseLoadFailedNow(slot, code); });
}
void Script::RaiseClicked(const std::string& slot) { Post(slot, RaiseClickedNow); }
void Script::RaiseRevenue(const std::string& slot, double revenue) {
    sdk::Deliver([slot, revenue] { RaiseRevenueNow(slot, revenue); });
}
void Script::RaiseHidden(const std::string& slot) { Post(slot, RaiseHiddenNow); }
void Script::RaiseReward(const std::string& slot) { Post(slot, RaiseRewardNow); }
void Script::RaiseDisplayFailed(const std::string& slot, ErrorCode code) {
    // Raised as the failure of whatever the slot has on screen.
    sdk::Deliver([slot, code] { RaiseDisplayFailedNow(slot, code, S().showId); });
}

}  // namespace zentara
