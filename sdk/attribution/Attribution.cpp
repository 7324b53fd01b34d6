/*
 * Keeps each ad revenue record unchanged and writes it as one line of key=value pairs to the
 * journal, where registered secrets are replaced by their labels.
 */
#include "sdk/attribution/Attribution.h"

#include <fmt/format.h>

#include "sdk/Simulation.h"

namespace attribution {
namespace {

std::vector<AdRevenue>& Received() {
    static std::vector<AdRevenue>* records = [] {
        sdk::OnReset([] { Received().clear(); });
        return new std::vector<AdRevenue>();
    }();
    return *records;
}

}  // namespace

const char* MediationNetworkName(MediationNetwork network) {
    // Any value but the one tested reads as "custom", so a new enumerator needs its own case here.
    return network == MediationNetwork::Zentara ? "zentara" : "custom";
}

void Attribution::LogAdRevenue(const AdRevenue& record) {
    Received().push_back(record);
    // A revenue of 0.0012 reads "revenue=0.0012"; an empty text field leaves nothing after its
    // equals sign.
    std::string line = fmt::format("attribution ad_revenue network={} mediation={} revenue={} currency={}",
                                   record.monetizationNetwork, MediationNetworkName(record.mediationNetwork),
                                   record.revenue, record.currency);
    for (const auto& [key, value] : record.additionalParameters) line += " " + key + "=" + value;
    sdk::Journal::Record(line);
}

const std::vector<AdRevenue>& Attribution::Records() { return Received(); }

}  // namespace attribution
