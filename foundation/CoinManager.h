#pragma once
// The single coin balance of the run. It is loaded from the preferences when
// the holder is created, written back and saved after every change (an action
// that also records what the coins bought holds that save in a
// Preferences::SaveScope, so both reach the file together), and every change
// is announced with the new balance.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

class CoinManager : public engine::Component {
public:
    // --- fields
    static engine::Handle<CoinManager> Instance;  // the live balance holder
    static engine::Event<int> OnCoinsChanged;     // the new balance, raised once it is saved (or held for
                                                  // the end of the action's save scope)

    // `initialCoins` is the scene value: the balance while the preferences hold none.
    explicit CoinManager(int initialCoins = 1000) : initialCoins(initialCoins) {}

private:
    int initialCoins = 1000;
    int coins = 0;  // no floor and no ceiling besides the 32-bit range, where it saturates
    static constexpr const char* CoinsKey = "PlayerCoins";

public:
    int Coins() const { return coins; }

    // --- lifecycle
    void OnCreate() override;

    // --- operations
    // Adds `amount` whatever its sign, saves (held back while a save scope is open), then
    // announces the new balance.
    void AddCoins(int amount);
    // False (and nothing else happens) when the balance is smaller than `amount`;
    // otherwise subtracts, saves, announces and returns true.
    bool TrySpendCoins(int amount);
    int Get_Coins() const { return coins; }

private:
    void SaveCoins();
};
