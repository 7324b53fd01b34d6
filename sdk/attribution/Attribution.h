#pragma once
// Stand-in for the attribution SDK: ad revenue records with the network that
// served the ad, the mediation SDK that placed it, the amount, the currency
// and extra text parameters in the order given. It keeps what it received and
// writes each record to the journal.

#include <string>
#include <utility>
#include <vector>

namespace attribution {

// The attribution SDK's own names for the mediation platforms it knows.
enum class MediationNetwork { Custom, Zentara };
const char* MediationNetworkName(MediationNetwork network);  // "zentara"

struct AdRevenue {
    std::string monetizationNetwork;
    MediationNetwork mediationNetwork = MediationNetwork::Custom;
    double revenue = 0;
    std::string currency;
    std::vector<std::pair<std::string, std::string>> additionalParameters;
};

class Attribution {
public:
    static void LogAdRevenue(const AdRevenue& record);
    // Every record received since the last engine reset.
    static const std::vector<AdRevenue>& Records();
};

}  // namespace attribution
