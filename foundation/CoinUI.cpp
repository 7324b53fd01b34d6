/*
 * Shows the balance by listening to CoinManager's change event.
 */
#include "foundation/CoinUI.h"

#include <string>

#include "foundation/CoinManager.h"

// --- lifecycle

void CoinUI::OnEnable() { CoinManager::OnCoinsChanged.Add(this, &CoinUI::UpdateCoinText); }

// Fetches the balance directly, as it may have been announced before this label subscribed.
void CoinUI::OnStart() { UpdateCoinText(CoinManager::Instance->Coins()); }

void CoinUI::OnDisable() { CoinManager::OnCoinsChanged.Remove(this, &CoinUI::UpdateCoinText); }

// --- operations

void CoinUI::UpdateCoinText(int coins) { coinText->SetText(std::to_string(coins)); }
