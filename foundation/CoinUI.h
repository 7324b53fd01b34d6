#pragma once
// A plain coin counter on a text label: the balance as a bare decimal integer.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/TextLabel.h"

class CoinUI : public engine::Component {
public:
    // --- fields
    engine::Handle<engine::TextLabel> coinText;

    // --- lifecycle
    // Follows the balance only while enabled: changes made while disabled are missed.
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    // --- operations
    void UpdateCoinText(int coins);
};
