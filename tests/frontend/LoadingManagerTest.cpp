// The loading overlay: the consent gate on a first launch and after
// acceptance, the timed bar in game time, runs without a scene, the one run
// at a time, and the mended ends (unknown scene, privacy address).

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Image.h"
#include "frontend/LoadingManager.h"
#include "tests/frontend/FrontendTest.h"

namespace {

using engine::Object;
using engine::Preferences;

// These tests follow the loading overlay from its first frame to the scene change or action that
// ends a run. A run starts by itself when consent is already stored, through OkAccepted, or
// through RunWithLoading, and the bar then fills over fillDuration of game time. With the default
// 5 s and 60 frames a second a full bar takes 300 frames, so the cases step slightly more. The
// stored ConsentAd key and the static Instance are shared state that decides what a new overlay
// does.
class LoadingManagerTest : public frontendtest::FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        // Registered after the base set-up, so that it belongs to the fresh world. Runs that
        // should end in a scene need this name to be known.
        engine::SceneManager::Register("Next", 150, [] { Object::Create("NextSceneMarker"); });
    }

    // Without consent the panel handle stays empty, and with no stored consent such an overlay
    // starts no run of its own. The RunWithLoading cases rely on that to find the bar free.
    LoadingManager* MakeOverlay(const std::string& next, bool withConsent = true, float duration = 5.0f) {
        engine::BuildScope scope;
        auto* root = Object::Create("LoadingManager");
        auto* overlay = root->AddComponent<LoadingManager>();
        overlay->Loading = Object::Create("Loading", &root->transform());
        overlay->fillImage = Object::Create("fill", &overlay->Loading->transform())->AddComponent<engine::Image>();
        overlay->fillDuration = duration;
        overlay->SceneToLoad = next;
        if (withConsent) {
            overlay->consentPanal = Object::Create("consentPanal", &root->transform());
            // Hidden at first, so that seeing it later proves the overlay opened it.
            overlay->consentPanal->SetActive(false);
        }
        overlay->privacyPolicy = "https://garden.example/privacy";
        return overlay;
    }
    static bool InScene(const std::string& name) { return engine::SceneManager::GetActiveScene().name == name; }
    // An empty handle counts as not shown, so this can be asked about a panel that was not wired.
    static bool Shown(const engine::Handle<Object>& o) { return o && o->activeSelf(); }
};

TEST_F(LoadingManagerTest, FirstLaunchShowsConsentAndGoesNoFurtherUntilAccepted) {
    auto* overlay = MakeOverlay("Next");
    // Twice the length of a full bar, so a run started without consent would have ended or left a
    // load pending.
    Frames(600);  // 10 s
    EXPECT_TRUE(Shown(overlay->consentPanal));
    EXPECT_FALSE(Shown(overlay->Loading));
    EXPECT_FALSE(overlay->IsFilling());
    EXPECT_FALSE(engine::SceneManager::LoadPending());

    overlay->OkAccepted();
    EXPECT_FALSE(Shown(overlay->consentPanal));
    EXPECT_EQ(Preferences::GetInt("ConsentAd", 0), 1);
    EXPECT_FALSE(Preferences::Dirty());  // saved at once
    EXPECT_TRUE(Shown(overlay->Loading));
    overlay->OkAccepted();  // a second press: its run is ignored
    // 299 frames are about 4.98 s, just short of the 5 s bar; the 10 that follow take it over the
    // end.
    Frames(299);
    EXPECT_FALSE(InScene("Next"));
    Frames(10);
    EXPECT_TRUE(InScene("Next"));
}

TEST_F(LoadingManagerTest, LaterLaunchesRunTheBarAtOnce) {
    Preferences::SetInt("ConsentAd", 1);
    auto* overlay = MakeOverlay("Next");
    // Switched on by hand so that the check below shows the overlay hiding it, and not merely
    // leaving it hidden.
    overlay->consentPanal->SetActive(true);
    Frames(1);
    EXPECT_FALSE(Shown(overlay->consentPanal));
    EXPECT_TRUE(Shown(overlay->Loading));
    EXPECT_TRUE(overlay->IsFilling());
    Frames(150);
    // 151 frames of 300 give about 0.503. The tolerance of 0.02 is worth 6 frames.
    EXPECT_NEAR(overlay->fillImage->fillAmount(), 0.5f, 0.02f);
    Frames(160);
    EXPECT_TRUE(InScene("Next"));
}

TEST_F(LoadingManagerTest, AnyNonZeroConsentCountsAsAccepted) {
    // A negative value tells a test for non-zero apart from one for 1 or for greater than zero.
    Preferences::SetInt("ConsentAd", -7);
    auto* overlay = MakeOverlay("Next");
    Frames(1);
    EXPECT_TRUE(overlay->IsFilling());
}

TEST_F(LoadingManagerTest, AtTimeScaleZeroTheBarStandsStill) {
    Preferences::SetInt("ConsentAd", 1);
    auto* overlay = MakeOverlay("Next");
    Frames(60);
    const float fill = overlay->fillImage->fillAmount();
    engine::Time::SetTimeScale(0);
    // Over 16 s of real time, more than three full bars, yet the fill must not move.
    Frames(1000);
    EXPECT_FLOAT_EQ(overlay->fillImage->fillAmount(), fill);
    EXPECT_FALSE(InScene("Next"));
    engine::Time::SetTimeScale(1);
    // Together with the 60 frames before the pause this makes 360, enough to finish if the earlier
    // progress was kept.
    Frames(300);
    EXPECT_TRUE(InScene("Next"));
}

TEST_F(LoadingManagerTest, ARunWithoutASceneHidesTheOverlayThenRunsTheAction) {
    auto* overlay = MakeOverlay("", false);
    Frames(1);
    std::vector<bool> overlayShownWhenRun;
    overlay->RunWithLoading([&] { overlayShownWhenRun.push_back(Shown(overlay->Loading)); }, false, "");
    overlay->RunWithLoading([&] { overlayShownWhenRun.push_back(true); }, false, "");  // dropped
    Frames(310);
    // One entry proves the second call was dropped, and its value false proves the overlay was
    // already hidden when the action ran.
    EXPECT_EQ(overlayShownWhenRun, std::vector<bool>{false});
    EXPECT_FALSE(overlay->IsFilling());
    overlay->RunWithLoading([&] { overlayShownWhenRun.push_back(false); }, false, "");
    EXPECT_TRUE(overlay->IsFilling());  // a new run is taken once the last one ended
}

TEST_F(LoadingManagerTest, ZeroDurationCompletesInsideTheCall) {
    auto* overlay = MakeOverlay("", false, 0);
    Frames(1);
    int runs = 0;
    // No frame is stepped after this call, so a caller must expect its action to run before
    // RunWithLoading returns.
    overlay->RunWithLoading([&] { ++runs; }, false, "");
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(Shown(overlay->Loading));
}

TEST_F(LoadingManagerTest, AnUnknownSceneHidesTheOverlayAndFreesTheBar) {
    auto* overlay = MakeOverlay("", false);
    Frames(1);
    overlay->RunWithLoading([] {}, true, "NoSuchScene");
    Frames(310);
    EXPECT_TRUE(log->Contains("Loading: next scene not found: NoSuchScene"));
    EXPECT_FALSE(Shown(overlay->Loading));
    EXPECT_FALSE(overlay->IsFilling());
    // Accepted only if the failed run released the bar; otherwise this call would be dropped and
    // the scene would not change.
    overlay->RunWithLoading([] {}, true, "Next");
    Frames(310);
    EXPECT_TRUE(InScene("Next"));
}

TEST_F(LoadingManagerTest, NoSceneToLoadAndNoConsentPanelDoesNothing) {
    // The scene name is set here; what holds the run back is the missing consent panel together
    // with no stored consent.
    auto* overlay = MakeOverlay("Next", false);
    Frames(60);
    EXPECT_FALSE(overlay->IsFilling());
}

TEST_F(LoadingManagerTest, TheSecondOverlayRemovesItself) {
    auto* first = MakeOverlay("");
    // No frame is stepped before the checks, so the second overlay has to give way while it is
    // being built, leaving Instance on the first.
    auto* second = MakeOverlay("");
    EXPECT_EQ(LoadingManager::Instance.get(), first);
    EXPECT_TRUE(second->object().IsDestroyed());
}

TEST_F(LoadingManagerTest, PrivacyOpensOnlyWebAddresses) {
    struct Case {
        const char* address;
        bool opened;
    };
    // Besides the two web schemes the table covers other schemes, a scheme with no host, an empty
    // string and a space in the host.
    const Case cases[] = {{"https://garden.example/privacy", true}, {"http://garden.example/p?x=1", true},
                          {"file:///etc/passwd", false},           {"javascript:alert(1)", false},
                          {"https://", false},                     {"", false},
                          {"https://a b/", false}};
    auto* overlay = MakeOverlay("Next");
    for (const auto& c : cases) {
        // Clears the list of opened addresses, so the count below belongs to this case alone.
        engine::Application::Reset();
        overlay->privacyPolicy = c.address;
        overlay->OpenPrivacy();
        EXPECT_EQ(engine::Application::OpenedUrls().size(), c.opened ? 1u : 0u) << c.address;
    }
    Frames(1);
    EXPECT_TRUE(Shown(overlay->consentPanal));  // the panel stays
}

}  // namespace
