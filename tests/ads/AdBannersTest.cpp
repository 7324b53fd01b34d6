// The mediation banners: how each is created from the remote answer and the
// scene data, each banner's handlers acting on their own banner only, and when a
// loaded banner shows itself.

#include "tests/ads/AdsTest.h"

namespace {

using adstest::AdsTest;
using adstest::AllOn;
using engine::Application;
using zentara::Script;

// Adds nothing to AdsTest; it gives these tests a suite name of their own.
class AdBannersTest : public AdsTest {};

TEST_F(AdBannersTest, BannerCreation) {
    struct Case {
        bool adaptive;
        const char* position;
        float width;
        const char* extra;
    };
    // The scene puts the first banner at the top right in both rows. Adaptive on overrides that
    // with bottom-center, sets no width and sends the extra "true"; adaptive off keeps the scene's
    // position with width 300 and sends no extra.
    const Case cases[] = {{true, "bottom-center", 0, "true"}, {false, "top-right", 300, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adaptive);
        // Each row starts from a fresh runtime, so the units are named again and the answer
        // published before the service is made.
        engine::Runtime::Reset();
        Application::SetInternetReachable(true);
        for (const auto& [slot, unit] : adstest::Units()) Script::NameAdUnit(unit, slot);
        auto answer = AllOn();
        answer["adaptiveBanner"] = c.adaptive;
        corvane::Script::Publish(answer);
        MakeService([](Ads_Manager& a) {
            a._BannerPosition = zentara::BannerPosition::TopRight;
            a._BannerPosition2 = zentara::BannerPosition::BottomLeft;
        });
        Frames(6);
        zentara::ViewState first = zentara::View("banner");
        EXPECT_EQ(first.position, c.position);
        EXPECT_EQ(first.width, c.width);
        EXPECT_EQ(first.adaptive, c.extra);
        zentara::ViewState second = zentara::View("banner2");  // never adaptive
        // The second banner follows its own scene field and expects the same values in both rows,
        // so the remote switch must not reach it.
        EXPECT_EQ(second.position, "bottom-left");
        EXPECT_EQ(second.width, 300);
        EXPECT_EQ(second.adaptive, "false");
    }
}

TEST_F(AdBannersTest, EachBannersHandlersActOnTheirOwnBannerOnly) {
    MakeService([](Ads_Manager& a) { a.isDoubleBannerBanner = true; });
    Frames(2);
    Script::RaiseLoaded("banner");
    Frames(1);
    EXPECT_TRUE(ads->BannerLoaded());
    EXPECT_FALSE(ads->Banner2Loaded());
    Script::RaiseLoaded("banner2");
    // Posted before the same frame as the load above, so both are handled in one drain, in order.
    // In the reverse order the load would win and Banner2Loaded would end true.
    Script::RaiseLoadFailed("banner2", zentara::ErrorCode::NoFill);
    Frames(1);
    EXPECT_TRUE(ads->BannerLoaded());
    EXPECT_FALSE(ads->Banner2Loaded());
    EXPECT_EQ(Logged("Banner ad failed to load with error code: NoFill"), 1);
}

TEST_F(AdBannersTest, LoadedBannersShowThemselvesOnlyWithTheSceneSwitch) {
    // Everything but isShowBanner is equal in the two rounds, so a difference in the banner's
    // visibility comes from the switch alone.
    for (bool showSwitch : {true, false}) {
        SCOPED_TRACE(showSwitch);
        engine::Runtime::Reset();
        Application::SetInternetReachable(true);
        for (const auto& [slot, unit] : adstest::Units()) Script::NameAdUnit(unit, slot);
        corvane::Script::Publish(AllOn());
        MakeService([showSwitch](Ads_Manager& a) { a.isShowBanner = showSwitch; });
        Frames(6);
        EXPECT_EQ(zentara::View("banner").visible, showSwitch);
        EXPECT_FALSE(zentara::View("mrec").visible);  // never by its own load
        EXPECT_TRUE(ads->MRecLoaded());
        // banner2 is on remotely but its handlers are off: created and loaded, never flagged
        EXPECT_TRUE(zentara::View("banner2").loaded);
        EXPECT_FALSE(ads->Banner2Loaded());
    }
}

}  // namespace
