// Base slots: the saved unlock state and its keys, unlock by coins and by
// counted videos, placing on entry, payouts on entry, collect and sell, and
// the shared buttons.

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "combat/BaseSlot.h"
#include "combat/CapturedEnemy.h"
#include "combat/PlayerInventory.h"
#include "engine/core/Object.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Button.h"
#include "foundation/AudioManager.h"
#include "foundation/CoinManager.h"
#include "tests/combat/CombatTest.h"

namespace {

using engine::Object;
using engine::Preferences;

// Gives each test a purse of 1000 coins and one pair of collect and sell buttons that all its
// slots share. The player is made only when a test first needs one, so the lock-state tests run
// without any.
class BaseSlotTest : public combattest::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        // The event is static and outlives the objects that listen to it, so listeners are dropped
        // before and after each test.
        CoinManager::OnCoinsChanged.Clear();
        auto* services = Object::Create("Services");
        coins = services->AddComponent<CoinManager>(1000);
        services->AddComponent<AudioManager>();  // no sound table: a play logs "Sound not found"
        collect = MakeButton("collectButton");
        sell = MakeButton("sellButton");
    }
    void TearDown() override {
        CombatTest::TearDown();
        CoinManager::OnCoinsChanged.Clear();
    }

    static engine::Button* MakeButton(const char* name) {
        return Object::Create(name)->AddComponent<engine::Button>();
    }

    // Sets the fields before the first frame, which is when the slot loads its state, so callers
    // run Frames(1) before they check anything. A price of 0 gives a free slot; the default of 100
    // gives one that starts locked unless its key says otherwise. Each slot has its own price
    // object but shares the two buttons.
    BaseSlot* MakeSlot(const std::string& id, int basePrice = 100, int adsRequired = 1) {
        auto* object = Object::Create("BaseSlot");
        auto* price = Object::Create("priceGameObject", &object->transform());
        auto* slot = object->AddComponent<BaseSlot>();
        slot->slotID = id;
        slot->basePrice = basePrice;
        slot->adsRequired = adsRequired;
        slot->collectButton = collect;
        slot->sellButton = sell;
        slot->priceGameObject = price;
        return slot;
    }

    // The player holding a fresh captured enemy.
    CapturedEnemy* PlayerHolding() {
        // The player is kept for later calls, so a second call hands another enemy to the same
        // inventory. The extra frame lets the inventory pick up its animator before an enemy is
        // selected.
        if (!player) {
            player = MakePlayer();
            Frames(1);
        }
        auto* enemy = engine::Instantiate(*CapturedTemplate())->GetComponent<CapturedEnemy>();
        player->AddToInventory(enemy);
        player->SelectEnemy(enemy);
        return enemy;
    }

    // Counts plays through the log, since without a sound table each play leaves one such line.
    int Sounds(const std::string& name) const { return log->Count("Sound not found: " + name); }

    CoinManager* coins = nullptr;
    engine::Button* collect = nullptr;
    engine::Button* sell = nullptr;
    PlayerInventory* player = nullptr;
};

// --- lock state

TEST_F(BaseSlotTest, AFreeSlotIsUnlockedWithoutAnyKey) {
    BaseSlot* slot = MakeSlot("Free", 0, 2);
    Frames(1);
    EXPECT_TRUE(slot->isUnlocked);
    // A free slot counts its videos as fully watched, 2 of 2, which is why no videos remain.
    EXPECT_EQ(slot->adsWatched, 2);
    EXPECT_EQ(slot->RemainingAds(), 0);
    EXPECT_FALSE(slot->priceGameObject->activeSelf());
    EXPECT_FALSE(collect->object().activeSelf());
    EXPECT_FALSE(sell->object().activeSelf());
    // On a slot that is already unlocked both calls must leave the saved data alone, so neither
    // key may appear afterwards.
    slot->UnlockBase();
    slot->AddAdProgress();
    EXPECT_TRUE(Preferences::Keys().empty() ||
                (!Preferences::HasKey("Free_unlocked") && !Preferences::HasKey("Free_adsWatched")));
}

// One saved state and what a slot needing two videos must make of it. An empty optional leaves the
// key out, which is different from saving a 0.
struct LoadCase {
    const char* name;
    std::optional<int> unlockedKey;  // nothing: absent
    std::optional<int> watchedKey;
    bool unlocked;
    int remaining;
    bool priceShown;
};

TEST_F(BaseSlotTest, TheFirstFrameLoadsTheSavedState) {
    constexpr int kMost = std::numeric_limits<int>::max();
    constexpr int kLeast = std::numeric_limits<int>::min();
    // Only the value 1 unlocks; a saved 2 stays locked even with five videos counted. The
    // remaining number is 2 minus the count, held between 0 and the largest int: a count of 5
    // gives 0, -3 gives 5, and the smallest int, whose difference would overflow, gives the
    // largest.
    const LoadCase cases[] = {
        {"NothingSaved", {}, {}, false, 2, true},
        {"Unlocked", 1, 0, true, 2, false},
        {"OneOfTwoWatched", 0, 1, false, 1, true},
        {"AnyOtherValueIsLocked", 2, 5, false, 0, true},
        {"NegativeCount", 0, -3, false, 5, true},
        {"LeastCountSaturates", 0, kLeast, false, kMost, true},
        {"MostCount", 0, kMost, false, 0, true},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases use the same slot ID and one store, so the keys are wiped to let each case
        // start from its own values alone.
        Preferences::DeleteAll();
        if (c.unlockedKey) Preferences::SetInt("Slot2_unlocked", *c.unlockedKey);
        if (c.watchedKey) Preferences::SetInt("Slot2_adsWatched", *c.watchedKey);
        BaseSlot* slot = MakeSlot("Slot2", 100, 2);
        Frames(1);
        EXPECT_EQ(slot->isUnlocked, c.unlocked);
        EXPECT_EQ(slot->RemainingAds(), c.remaining);
        EXPECT_EQ(slot->priceGameObject->activeSelf(), c.priceShown);
    }
}

TEST_F(BaseSlotTest, CoinsUnlockAndSaveTheUnchangedVideoCount) {
    Preferences::SetInt("Slot2_adsWatched", 1);
    BaseSlot* slot = MakeSlot("Slot2", 100, 3);
    Frames(1);
    // Only compared for growth: the test asks that the unlock be saved, not how many saves it
    // takes.
    int saves = Preferences::SaveCount();
    slot->UnlockBase();
    EXPECT_TRUE(slot->isUnlocked);
    EXPECT_TRUE(log->Contains("Slot unlocked!"));
    EXPECT_FALSE(slot->priceGameObject->activeSelf());
    EXPECT_EQ(Preferences::GetInt("Slot2_unlocked"), 1);
    // Paying with coins leaves the count at 1 of 3, so the unlock key alone carries the unlocked
    // state here.
    EXPECT_EQ(Preferences::GetInt("Slot2_adsWatched"), 1);
    EXPECT_GT(Preferences::SaveCount(), saves);
}

TEST_F(BaseSlotTest, EachCountedVideoIsSavedAndTheLastOneUnlocks) {
    BaseSlot* slot = MakeSlot("Slot3", 100, 3);
    Frames(1);
    slot->AddAdProgress();  // the call the rewarded-video callback makes
    EXPECT_EQ(Preferences::GetInt("Slot3_adsWatched"), 1);
    // The fallback of -1 tells a written 0 from a missing key, so this proves that the locked
    // state was saved along with the count.
    EXPECT_EQ(Preferences::GetInt("Slot3_unlocked", -1), 0);
    EXPECT_EQ(slot->RemainingAds(), 2);
    EXPECT_FALSE(slot->isUnlocked);
    slot->AddAdProgress();
    // The third video reaches adsRequired, and this same call unlocks the slot and writes both
    // keys.
    slot->AddAdProgress();
    EXPECT_TRUE(slot->isUnlocked);
    EXPECT_EQ(Preferences::GetInt("Slot3_unlocked"), 1);
    EXPECT_EQ(Preferences::GetInt("Slot3_adsWatched"), 3);

    BaseSlot* reloaded = MakeSlot("Slot3", 100, 3);  // the next game
    Frames(1);
    EXPECT_TRUE(reloaded->isUnlocked);
}

TEST_F(BaseSlotTest, ACountedVideoAtTheTopOfTheIntRangeStaysThereAndUnlocks) {
    Preferences::SetInt("Slot3_adsWatched", std::numeric_limits<int>::max());
    BaseSlot* slot = MakeSlot("Slot3", 100, 3);
    Frames(1);
    EXPECT_FALSE(slot->isUnlocked);  // the count alone never unlocked it
    // One more would overflow the int, so the count stays at its maximum. The call still compares
    // it with adsRequired and unlocks the slot.
    slot->AddAdProgress();
    EXPECT_EQ(slot->adsWatched, std::numeric_limits<int>::max());
    EXPECT_TRUE(slot->isUnlocked);
    EXPECT_EQ(Preferences::GetInt("Slot3_adsWatched"), std::numeric_limits<int>::max());
    EXPECT_EQ(Preferences::GetInt("Slot3_unlocked"), 1);
}

// --- entering, collecting, selling

TEST_F(BaseSlotTest, ALockedSlotTakesNothing) {
    BaseSlot* slot = MakeSlot("Slot2");
    Frames(1);
    CapturedEnemy* enemy = PlayerHolding();
    slot->OnPlayerEnter(*player);
    // Refusal means both sides stay as they were: the slot is empty and the enemy is still in the
    // player's hand, not lost between them.
    EXPECT_EQ(slot->currentPlaced.get(), nullptr);
    EXPECT_EQ(player->GetInHand(), enemy);
    EXPECT_FALSE(collect->object().activeSelf());
}

TEST_F(BaseSlotTest, EnteringWithAnEnemyPlacesItAndShowsTheButtons) {
    BaseSlot* slot = MakeSlot("Free", 0);
    Frames(1);
    CapturedEnemy* enemy = PlayerHolding();
    slot->OnPlayerEnter(*player);
    EXPECT_EQ(slot->currentPlaced.get(), enemy);
    EXPECT_TRUE(enemy->IsAtBase());
    EXPECT_EQ(enemy->transform().parent(), &slot->transform());
    EXPECT_EQ(player->GetInHand(), nullptr);
    EXPECT_FALSE(player->animator->GetBool("isHolding"));
    EXPECT_TRUE(player->capturedList.empty());
    Frames(1);  // the destroyed button is gone
    EXPECT_EQ(ButtonCount(*player), 0);
    EXPECT_TRUE(collect->object().activeSelf());
    EXPECT_TRUE(sell->object().activeSelf());
    EXPECT_EQ(coins->Coins(), 1000);  // nothing stored yet
    // Entering with nothing stored is silent, unlike a click on collect, which plays the sound
    // even for 0 coins.
    EXPECT_EQ(Sounds("coin"), 0);

    slot->OnPlayerExit();
    EXPECT_FALSE(collect->object().activeSelf());
    EXPECT_FALSE(sell->object().activeSelf());
}

TEST_F(BaseSlotTest, ReEnteringPaysWhatWasStoredAndCollectPaysEvenNothing) {
    BaseSlot* slot = MakeSlot("Free", 0);
    Frames(1);
    PlayerHolding();
    slot->OnPlayerEnter(*player);
    slot->OnPlayerExit();
    // The enemy earns one coin a second. Ten steps of 0.1f may land just under 1.0 and need an
    // eleventh frame, and 100 / 11 still gives 9 coins, so the checks accept 9 or 10.
    Frames(100, 0.1f);  // 10 s
    slot->OnPlayerEnter(*player);
    EXPECT_GE(coins->Coins(), 1009);
    EXPECT_LE(coins->Coins(), 1010);
    EXPECT_EQ(Sounds("coin"), 1);

    // Entering has just emptied the store, so the click pays 0, yet it still logs, plays the sound
    // and leaves the button showing.
    collect->Click();
    EXPECT_TRUE(log->Contains("Collected 0 coins"));
    EXPECT_EQ(Sounds("coin"), 2);
    EXPECT_TRUE(collect->object().activeSelf());
}

TEST_F(BaseSlotTest, AnOccupiedSlotKeepsTheHeldEnemyInHand) {
    BaseSlot* slot = MakeSlot("Free", 0);
    Frames(1);
    CapturedEnemy* first = PlayerHolding();
    slot->OnPlayerEnter(*player);
    CapturedEnemy* second = PlayerHolding();
    // The slot neither swaps nor stacks: the enemy placed first stays, and the second remains with
    // the player.
    slot->OnPlayerEnter(*player);
    EXPECT_EQ(slot->currentPlaced.get(), first);
    EXPECT_EQ(player->GetInHand(), second);
}

TEST_F(BaseSlotTest, SellingPaysTheStoreDestroysTheEnemyAndFreesTheSlot) {
    BaseSlot* slot = MakeSlot("Free", 0);
    Frames(1);
    CapturedEnemy* enemy = PlayerHolding();
    slot->OnPlayerEnter(*player);
    Frames(30, 0.1f);
    sell->Click();
    // Thirty frames of 0.1 s store 3 coins, and the sale adds exactly those to the 1000; the enemy
    // itself brings no extra price.
    EXPECT_EQ(coins->Coins(), 1003);
    EXPECT_EQ(Sounds("sold"), 1);
    EXPECT_TRUE(enemy->object().IsDestroyed());
    EXPECT_EQ(slot->currentPlaced.get(), nullptr);
    EXPECT_FALSE(sell->object().activeSelf());

    // A sold enemy must not block the slot, so a new one can be placed on the next entry.
    CapturedEnemy* next = PlayerHolding();
    slot->OnPlayerEnter(*player);
    EXPECT_EQ(slot->currentPlaced.get(), next);
}

TEST_F(BaseSlotTest, TheSharedButtonsActOnTheOccupiedSlotEnteredLast) {
    BaseSlot* a = MakeSlot("Free", 0);
    BaseSlot* b = MakeSlot("AlsoFree", 0);
    Frames(1);
    CapturedEnemy* onA = PlayerHolding();
    a->OnPlayerEnter(*player);
    CapturedEnemy* onB = PlayerHolding();
    b->OnPlayerEnter(*player);
    sell->Click();
    EXPECT_FALSE(onA->object().IsDestroyed());
    EXPECT_TRUE(onB->object().IsDestroyed());
    // Two entries leave one listener, so entering replaces the handler of the slot before it. If
    // handlers piled up, a single click would act on both slots, and the sale above would have
    // destroyed both enemies.
    EXPECT_EQ(collect->onClick.ListenerCount(), 1);
}

}  // namespace
