// Application services: web addresses, quitting, focus and machine settings.

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Preferences.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Application;
using engine::NetworkReachability;

// Fixture for the static Application services, which the tests drive directly and check through
// return values, the list of opened addresses, the log and the preferences. That state belongs to
// no object, so it outlives a single test unless something resets it. Runtime::Reset restores the
// settings, the opened list and the quit request but keeps the URL opener, which is why the opener
// is handled separately at tear-down.
class ApplicationTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        Application::Install();
        EngineTest::SetUp();
    }
    void TearDown() override {
        // An opener may capture a test's local variables by reference, as the `handed` lambda
        // does. Left in place, it would be called by a later test after those locals are gone.
        Application::SetUrlOpener(nullptr);
        EngineTest::TearDown();
    }
};

TEST_F(ApplicationTest, OpensOnlyWebAddressesWithAHost) {
    // Each row is judged on its own, and the accepted rows, in table order, also make up the list
    // expected at the end. A new row therefore needs only its address and verdict.
    const struct {
        const char* url;
        bool opens;
    } cases[] = {
        {"http://example.com", true},
        {"https://example.com/privacy?lang=en#top", true},
        {"HTTPS://Example.com", true},
        {"https://user@example.com:8443/a", true},
        {"http://[::1]:8080/", true},
        {"https://play.example.co.uk", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https://a b", false},
        {"", false},
        {"http://", false},
        {"https://", false},
        {"http:///path", false},
        {"http://:80", false},
        {"http://user@", false},
        {"https://example.com:80x", false},
        {"https://exa$mple.com", false},
        {"http://[]/", false},
        {"ftp://example.com", false},
        {"//example.com", false},
        {"https:example.com", false},
        {"https://example.com/\n", false},
        {"https://example.com/\t", false},
        {" https://example.com", false},
        {"-https://example.com", false},
        // Host names: labels of letters, digits and inner hyphens, international ones as valid UTF-8.
        {"https://my-garden.example.com./a", true},
        {"https://caf\xC3\xA9.example/", true},
        {"http://127.0.0.1:65535/", true},
        {"http://../", false},
        {"http://-x/", false},
        {"http://x-.example/", false},
        {"http://_/", false},
        {"http://a..b/", false},
        {"http://.example.com/", false},
        {"https://caf\xE9.example/", false},            // raw bytes that are not UTF-8
        {"https://example.com/caf\xE9", false},
        {"https://example.com:99999999999999/", false},
        {"https://example.com:65536/", false},
        {"https://example.com:0/", false},
        {"http://999.0.0.1/", false},
        {"http://1.2.3/", false},
        {"http://010.0.0.1/", false},                   // a browser reads it as octal
        {"https://evil\\@good/", false},                 // a browser opens "evil"
        {"https://good/\\path", false},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        // The quotes in the failure message make an empty address or a leading space visible.
        EXPECT_EQ(Application::OpenURL(c.url), c.opens) << '"' << c.url << '"';
        if (c.opens) expected.push_back(c.url);
    }
    EXPECT_EQ(Application::OpenedUrls(), expected);
}

TEST_F(ApplicationTest, RefusedAddressIsLoggedOnOneLine) {
    EXPECT_FALSE(Application::OpenURL("javascript:alert(1)"));
    // This is an ASSERT because the next lines index the first entry, which must exist.
    ASSERT_EQ(log->Lines().size(), 1u);
    EXPECT_EQ(log->Lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log->Lines()[0].text, "Refused to open URL: javascript:alert(1)");

    EXPECT_FALSE(Application::OpenURL("https://a.com\nGame saved"));
    // The newline byte comes out as the four characters \x0a, so the text after it cannot pass for
    // a log entry of its own.
    EXPECT_EQ(log->Lines().back().text, "Refused to open URL: https://a.com\\x0aGame saved");
}

TEST_F(ApplicationTest, AcceptedAddressGoesToTheOpenerAndAFailingOpenerIsContained) {
    std::vector<std::string> handed;
    Application::SetUrlOpener([&](const std::string& url) { handed.push_back(url); });
    Application::OpenURL("https://example.com/store");
    Application::OpenURL("file:///tmp/x");
    EXPECT_EQ(handed, (std::vector<std::string>{"https://example.com/store"}));

    engine::Runtime::Reset();  // the opener is wiring: it stays
    Application::OpenURL("https://example.com/again");
    // The count goes from 1 to 2 only if the opener survived the reset.
    EXPECT_EQ(handed.size(), 2u);

    Application::SetUrlOpener([](const std::string&) { throw std::runtime_error("no browser"); });
    // The result says whether the address was accepted, not whether the opener succeeded. The
    // exception stops inside OpenURL, and its message ends up in the log.
    EXPECT_TRUE(Application::OpenURL("https://example.com"));
    EXPECT_TRUE(log->Contains("Failure in Application.OpenURL: no browser"));
}

TEST_F(ApplicationTest, QuitFlushesUnsavedPreferences) {
    engine::Preferences::SetInt("coins", 12);
    // Without an unsaved change here, the later check that nothing is dirty would pass even if
    // Quit saved nothing.
    ASSERT_TRUE(engine::Preferences::Dirty());
    EXPECT_FALSE(Application::isQuitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::isQuitRequested());
    EXPECT_FALSE(engine::Preferences::Dirty());
    EXPECT_EQ(engine::Preferences::SaveCount(), 1);
}

TEST_F(ApplicationTest, SettingsAreHeadlessValuesThatResetRestores) {
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Application::systemMemorySize(), 4096);
    EXPECT_EQ(Application::targetFrameRate(), -1);

    // Both reachability setters write the same state, so the second call replaces NotReachable.
    Application::SetInternetReachable(false);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    Application::SetInternetReachability(Application::NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    // Each value set here differs from its default, 1024 against 4096 and 30 against -1, so the
    // checks after the reset can tell a restored value from an untouched one.
    Application::SetSystemMemorySize(1024);
    Application::SetTargetFrameRate(30);
    Application::OpenURL("https://example.com");
    Application::Quit();

    engine::Runtime::Reset();
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Application::systemMemorySize(), 4096);
    EXPECT_EQ(Application::targetFrameRate(), -1);
    EXPECT_TRUE(Application::OpenedUrls().empty());
    EXPECT_FALSE(Application::isQuitRequested());
}

TEST_F(ApplicationTest, FocusFollowsTheRuntime) {
    EXPECT_TRUE(Application::isFocused());
    engine::Runtime::SetFocus(false);
    EXPECT_FALSE(Application::isFocused());
    // Going back to true shows that the value follows each change and does not stay at false once
    // focus is lost.
    engine::Runtime::SetFocus(true);
    EXPECT_TRUE(Application::isFocused());
}

}  // namespace
