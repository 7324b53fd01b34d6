/*
 * Holds the coin balance in memory and mirrors it to the preferences. Both operations take the
 * same path: compute in 64 bits, clamp, save, then announce, so a listener that reads Coins()
 * already sees the new value.
 */
#include "foundation/CoinManager.h"

#include <cstdint>
#include <limits>

#include "engine/core/Object.h"
#include "engine/prefs/Preferences.h"

engine::Handle<CoinManager> CoinManager::Instance;
engine::Event<int> CoinManager::OnCoinsChanged;

namespace {

// A balance past the 32-bit range stops at its end instead of wrapping round to the other sign.
int Saturate(int64_t value) {
    constexpr int64_t lo = std::numeric_limits<int>::min();
    constexpr int64_t hi = std::numeric_limits<int>::max();
    return static_cast<int>(value < lo ? lo : (value > hi ? hi : value));
}

}  // namespace

// --- lifecycle

void CoinManager::OnCreate() {
    if (Instance) {
        engine::Object::Destroy(&object());
        return;
    }
    Instance = this;
    engine::Object::DontDestroyOnLoad(&object());
    coins = engine::Preferences::GetInt(CoinsKey, initialCoins);
    // Announces the loaded balance too, for listeners that registered before this object was
    // created.
    OnCoinsChanged.Invoke(coins);
}

// --- operations

void CoinManager::AddCoins(int amount) {
    // The cast comes before the addition, which could otherwise overflow int: 2147483647 + 1
    // becomes 2147483648 and is clamped back to 2147483647.
    coins = Saturate(static_cast<int64_t>(coins) + amount);
    SaveCoins();
    OnCoinsChanged.Invoke(coins);
}

bool CoinManager::TrySpendCoins(int amount) {
    if (coins < amount) return false;
    coins = Saturate(static_cast<int64_t>(coins) - amount);
    SaveCoins();
    OnCoinsChanged.Invoke(coins);
    return true;
}

// --- helpers

void CoinManager::SaveCoins() {
    engine::Preferences::SetInt(CoinsKey, coins);
    engine::Preferences::Save();
}
