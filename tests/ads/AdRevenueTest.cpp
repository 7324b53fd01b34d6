// The revenue report: each payment the mediation SDK reports is one analytics
// event and one attribution record, and none while the handlers are not
// registered.

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "sdk/analytics/Analytics.h"
#include "sdk/attribution/Attribution.h"
#include "tests/ads/AdsTest.h"

namespace {

using adstest::AdsTest;
using engine::Application;
using zentara::Script;

// Raises simulated payments through the SDK script and compares what reaches analytics with what
// reaches attribution. The first test runs online, notes the size of both lists before each
// payment, and then checks that each grew by one and what the newest entry holds. The second
// starts the service offline, so no handler hears the payment. Both step frames before raising,
// because registration happens during those frames.
class AdRevenueTest : public AdsTest {};

TEST_F(AdRevenueTest, OnePaymentIsOneAnalyticsEventAndOneAttributionRecord) {
    struct Case {
        const char* slot;
        const char* format;
        double revenue;
    };
    // banner and banner2 are separate slots that share one format name. The last row pays 0, and a
    // payment of nothing must still give one event and one record.
    const Case cases[] = {{"banner", "BANNER", 0.25}, {"banner2", "BANNER", 0.5}, {"mrec", "MREC", 0.125},
                          {"interstitial", "INTER", 1.5}, {"rewarded", "REWARDED", 2.0}, {"rewarded", "REWARDED", 0}};
    MakeService([](Ads_Manager& a) { a.isDoubleBannerBanner = true; });
    Frames(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        // Both lists keep growing across the rows, so only the difference to these sizes says
        // anything about this payment.
        const size_t events = analytics::Analytics::Events().size();
        const size_t records = attribution::Attribution::Records().size();
        Script::RaiseRevenue(c.slot, c.revenue);
        Frames(1);
        ASSERT_EQ(analytics::Analytics::Events().size(), events + 1);
        ASSERT_EQ(attribution::Attribution::Records().size(), records + 1);

        const auto& e = analytics::Analytics::Events().back();
        EXPECT_EQ(e.name, "ad_impression");
        const std::string unit = adstest::Units().at(c.slot);
        const std::vector<std::pair<std::string, std::variant<std::string, double>>> expected = {
            {"ad_platform", std::string("Zentara")}, {"ad_source", std::string("Simulated Exchange")},
            {"ad_unit_name", unit},                  {"ad_format", std::string(c.format)},
            {"value", c.revenue},                    {"currency", std::string("USD")}};
        // Fatal on purpose: the loop below indexes both lists with the same i, so a shorter
        // parameter list has to stop the test here. The order of the parameters is compared as
        // well.
        ASSERT_EQ(e.parameters.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(e.parameters[i].name, expected[i].first);
            EXPECT_EQ(e.parameters[i].value, expected[i].second);
        }
        const auto& r = attribution::Attribution::Records().back();
        EXPECT_EQ(r.monetizationNetwork, "Simulated Exchange");
        EXPECT_EQ(r.mediationNetwork, attribution::MediationNetwork::Zentara);
        EXPECT_EQ(r.revenue, c.revenue);
        EXPECT_EQ(r.currency, "USD");
        EXPECT_EQ(r.additionalParameters,
                  (std::vector<std::pair<std::string, std::string>>{{"ad_unit", unit}, {"ad_type", c.format}}));
    }
}

TEST_F(AdRevenueTest, NoPaymentIsReportedWhileTheHandlersAreNotRegistered) {
    Application::SetInternetReachable(false);
    MakeService();
    Frames(3);
    Script::RaiseRevenue("rewarded", 1.0);
    Frames(1);
    EXPECT_TRUE(analytics::Analytics::Events().empty());
}

}  // namespace
