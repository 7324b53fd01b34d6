// The coin balance: loading, changes, their order of effects, saturation at the
// ends of the 32-bit range, the single holder, and the coin label.

#include <climits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/TextLabel.h"
#include "foundation/CoinManager.h"
#include "foundation/CoinUI.h"
#include "tests/foundation/FoundationTest.h"

namespace {

using engine::Object;
using engine::Preferences;

// Drives the coin holder through creation, changes, scene loads and destruction, and checks the
// live balance, the stored value, the save count and the announcements against each other. The
// fixture subscribes before a holder exists, so events also catches the balance announced at
// creation. CreateHolder seeds the store, notes the save count, then adds the component, because
// loading happens during AddComponent. The parameterized suite runs adds and spends through one
// table, and the label tests add a CoinUI on top of the same fixture.
class CoinManagerTest : public foundationtest::FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        // Must follow the base SetUp, which clears this channel and would drop the handler. As the
        // first subscriber it records a value before handlers added later by a test run.
        CoinManager::OnCoinsChanged.Add([this](int c) { events.push_back(c); });
    }

    // The holder of the first scene, on a persistent object.
    CoinManager* CreateHolder(std::optional<int> stored = std::nullopt, int initialCoins = 1000) {
        if (stored) Preferences::SetInt("PlayerCoins", *stored);
        // Taken after the seeding, so a save caused by SetInt is not counted as one made by the
        // holder.
        savesBefore = Preferences::SaveCount();
        auto* services = Object::Create("Services");
        return services->AddComponent<CoinManager>(initialCoins);
    }
    int SavesSinceCreation() const { return Preferences::SaveCount() - savesBefore; }

    std::vector<int> events;
    int savesBefore = 0;
};

TEST_F(CoinManagerTest, FirstLaunchStartsAtTheDefaultAndStoresNothingUntilTheFirstChange) {
    auto* coins = CreateHolder();
    EXPECT_EQ(coins->Coins(), 1000);
    EXPECT_EQ(events, std::vector<int>{1000});  // announced at creation
    // A few frames pass so that a save put off to a later update would show up too.
    Frames(3);
    EXPECT_FALSE(Preferences::HasKey("PlayerCoins"));
    EXPECT_EQ(SavesSinceCreation(), 0);

    coins->AddCoins(100);
    // The fallback of -1 tells a missing key apart from a stored balance.
    EXPECT_EQ(Preferences::GetInt("PlayerCoins", -1), 1100);
    EXPECT_EQ(SavesSinceCreation(), 1);
    EXPECT_EQ(events, (std::vector<int>{1000, 1100}));
}

TEST_F(CoinManagerTest, StoredBalanceWinsOverTheSceneValue) {
    // 250 is stored and 40 is the component's own value; the stored one is used.
    EXPECT_EQ(CreateHolder(250, 40)->Coins(), 250);
}

TEST_F(CoinManagerTest, SceneValueIsTheBalanceWhileNothingIsStored) {
    auto* coins = CreateHolder(std::nullopt, 40);
    EXPECT_EQ(coins->Coins(), 40);
    EXPECT_EQ(coins->Get_Coins(), 40);
}

struct ChangeCase {
    const char* name;
    int start;
    bool spend;  // TrySpendCoins, else AddCoins
    int amount;
    // AddCoins reports no result, so its rows are listed as accepted.
    bool accepted;
    int balance;
};
// GoogleTest finds this overload by argument type and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class CoinChangeTest : public CoinManagerTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(CoinChangeTest, ChangesTheBalanceThenSavesThenAnnounces) {
    const ChangeCase& c = GetParam();
    auto* coins = CreateHolder(c.start);
    // Drops the announcement made at creation, leaving just what the change itself raises.
    events.clear();

    bool accepted = true;
    if (c.spend)
        accepted = coins->TrySpendCoins(c.amount);
    else
        coins->AddCoins(c.amount);

    EXPECT_EQ(accepted, c.accepted);
    EXPECT_EQ(coins->Coins(), c.balance);
    EXPECT_EQ(Preferences::GetInt("PlayerCoins", 0), c.balance);
    // An accepted change saves once and announces once even when the balance stays the same:
    // SpendZero still yields one event of 1000. A refused spend leaves the store, the save count
    // and the channel alone.
    if (c.accepted) {
        EXPECT_EQ(SavesSinceCreation(), 1);
        EXPECT_EQ(events, std::vector<int>{c.balance});
    } else {
        EXPECT_EQ(SavesSinceCreation(), 0);
        EXPECT_TRUE(events.empty());
    }
}

// A spend is accepted when the balance is at least the amount, with signs taken as they are. From
// -5, spending -10 passes and gives -5 + 10 = 5, while spending 1 is refused. At INT_MIN even a
// spend of 0 is refused, because the balance is below 0. Results outside the int range are
// clamped: INT_MAX + 1 stays INT_MAX, and 1000 - INT_MIN, which a plain int cannot hold, also ends
// at INT_MAX.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoinChangeTest,
    ::testing::Values(
        ChangeCase{"SpendExactlyTheBalance", 1000, true, 1000, true, 0},
        ChangeCase{"SpendOneMoreThanTheBalance", 1000, true, 1001, false, 1000},
        ChangeCase{"SpendZero", 1000, true, 0, true, 1000},
        ChangeCase{"AddZero", 1000, false, 0, true, 1000},
        ChangeCase{"AddNegativeGoesBelowZero", 1000, false, -1500, true, -500},
        ChangeCase{"SpendNegativeRaisesTheBalance", 1000, true, -200, true, 1200},
        ChangeCase{"SpendNegativeFromBelowZero", -5, true, -10, true, 5},
        ChangeCase{"SpendOneFromBelowZero", -5, true, 1, false, -5},
        ChangeCase{"AddSaturatesAtTheTop", 1000, false, INT_MAX, true, INT_MAX},
        ChangeCase{"AddAtTheTopStaysThere", INT_MAX, false, 1, true, INT_MAX},
        ChangeCase{"AddSaturatesAtTheBottom", -1000, false, INT_MIN, true, INT_MIN},
        ChangeCase{"SpendMostNegativeSaturatesAtTheTop", 1000, true, INT_MIN, true, INT_MAX},
        ChangeCase{"SpendNegativeFromTheTop", INT_MAX, true, -1, true, INT_MAX},
        ChangeCase{"SpendEverythingFromTheTop", INT_MAX, true, INT_MAX, true, 0},
        ChangeCase{"SpendAtTheBottomIsRefused", INT_MIN, true, 0, false, INT_MIN}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoinManagerTest, SubscriberSeesTheNewAlreadySavedBalance) {
    auto* coins = CreateHolder();
    std::vector<int> seen;
    // Records the passed value, the live balance, the stored value and the save count while the
    // announcement is running. After 1000 - 300 the first three must all be 700 and the count 1,
    // so a handler may read any of them.
    CoinManager::OnCoinsChanged.Add([&](int value) {
        seen.push_back(value);
        seen.push_back(CoinManager::Instance->Coins());
        seen.push_back(Preferences::GetInt("PlayerCoins", -1));
        seen.push_back(SavesSinceCreation());
    });
    coins->TrySpendCoins(300);
    EXPECT_EQ(seen, (std::vector<int>{700, 700, 700, 1}));
}

TEST_F(CoinManagerTest, SubscribersRunInSubscriptionOrderAndMayChangeTheBalanceAgain) {
    auto* coins = CreateHolder();
    std::vector<std::string> order;
    CoinManager::OnCoinsChanged.Add([&](int value) {
        order.push_back("a" + std::to_string(value));
        if (value == 1010) CoinManager::Instance->AddCoins(5);  // nested announcement
    });
    CoinManager::OnCoinsChanged.Add([&](int value) { order.push_back("b" + std::to_string(value)); });
    coins->AddCoins(10);
    // The nested change runs a full pass before the outer one resumes, so b hears 1015 first and
    // the older 1010 last. A handler that needs the latest balance must read it from the holder,
    // not from its argument.
    EXPECT_EQ(order, (std::vector<std::string>{"a1010", "a1015", "b1015", "b1010"}));
    EXPECT_EQ(coins->Coins(), 1015);
}

TEST_F(CoinManagerTest, LaterDuplicateRemovesItsOwnObjectAndChangesNothing) {
    auto* first = CreateHolder();
    first->AddCoins(50);
    SceneLoad();
    events.clear();
    const int subscribers = CoinManager::OnCoinsChanged.Count();

    auto* duplicateObject = Object::Create("LaterServices");
    // Added before the duplicate manager, so there is another component on the object whose fate
    // can be observed.
    auto* bystander = duplicateObject->AddComponent<CoinUI>();
    // The handle turns false once its target is destroyed, which a raw pointer could not show.
    engine::Handle<CoinUI> bystanderHandle(bystander);
    Preferences::SetInt("PlayerCoins", 7);  // a duplicate must not reload this
    duplicateObject->AddComponent<CoinManager>();

    EXPECT_TRUE(duplicateObject->IsDestroyed());
    EXPECT_FALSE(bystanderHandle);  // its whole object goes
    EXPECT_EQ(CoinManager::Instance.get(), first);
    EXPECT_EQ(first->Coins(), 1050);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(CoinManager::OnCoinsChanged.Count(), subscribers);
    Frames(1);
    first->AddCoins(1);
    // 1050 + 1, heard once: the 7 written to the store was not picked up, and the duplicate left
    // no second announcer.
    EXPECT_EQ(events, std::vector<int>{1051});
}

TEST_F(CoinManagerTest, HolderSurvivesSceneLoadsAndADestroyedOneIsReplaced) {
    auto* first = CreateHolder();
    SceneLoad();
    ASSERT_TRUE(CoinManager::Instance);
    EXPECT_EQ(CoinManager::Instance.get(), first);
    EXPECT_TRUE(first->object().IsPersistent());

    first->AddCoins(5);
    Object::Destroy(&first->object());
    EXPECT_FALSE(CoinManager::Instance);
    auto* next = Object::Create("Services")->AddComponent<CoinManager>();
    EXPECT_EQ(CoinManager::Instance.get(), next);
    // The new holder gets 1000 + 5 from the store, since the old one took its in-memory balance
    // with it.
    EXPECT_EQ(next->Coins(), 1005);
}

// --- the coin label

class CoinUITest : public CoinManagerTest {
protected:
    void SetUp() override {
        CoinManagerTest::SetUp();
        coins = CreateHolder(500);
        auto* labelObject = Object::Create("CoinText");
        label = labelObject->AddComponent<engine::Label>();
        // A placeholder that shows whether CoinUI has written to the label yet.
        label->text = "-";
        ui = labelObject->AddComponent<CoinUI>();
        // Assigned after AddComponent but before a frame runs, which is in time because the first
        // text is written in the first frame.
        ui->coinText = label;
    }
    CoinManager* coins = nullptr;
    engine::Label* label = nullptr;
    CoinUI* ui = nullptr;
};

TEST_F(CoinUITest, ShowsTheBalanceFromItsFirstFrameAndFollowsEveryChange) {
    EXPECT_EQ(label->text, "-");
    Frames(1);
    EXPECT_EQ(label->text, "500");
    coins->AddCoins(25);
    EXPECT_EQ(label->text, "525");
    coins->TrySpendCoins(600);  // refused: no change to show
    EXPECT_EQ(label->text, "525");
    // 525 - 1525 = -1000, and the label shows a negative balance as it is.
    coins->AddCoins(-1525);
    EXPECT_EQ(label->text, "-1000");  // plain decimal: sign, no grouping
}

TEST_F(CoinUITest, DisabledLabelMissesChangesAndCatchesUpOnlyWithTheNextOne) {
    Frames(1);
    ui->SetEnabled(false);
    coins->AddCoins(10);
    EXPECT_EQ(label->text, "500");
    ui->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(label->text, "500");  // no refresh on re-enabling
    coins->AddCoins(1);
    // 500 + 10 + 1: the missed 10 appears here because the announcement carries the whole balance,
    // not the difference.
    EXPECT_EQ(label->text, "511");
    EXPECT_EQ(CoinManager::OnCoinsChanged.Count(), 2);  // the fixture's and the label's, once
}

TEST_F(CoinUITest, DestroyedLabelUnsubscribes) {
    Frames(1);
    Object::Destroy(&ui->object());
    EXPECT_EQ(CoinManager::OnCoinsChanged.Count(), 1);
    // A change after the label is gone must not reach its handler; the fixture's own subscription
    // still records 501.
    coins->AddCoins(1);
    EXPECT_EQ(events.back(), 501);
}

}  // namespace
