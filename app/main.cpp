#include <iostream>
#include <optional>

#include "app/Driver.h"
#include "foundation/CoinManager.h"

int main(int argc, char** argv) {
    // Scenarios and summaries read the balance from the game's coin service.
    app::Driver::SetCoinReader([]() -> std::optional<int> {
        if (!CoinManager::Instance) return std::nullopt;
        return CoinManager::Instance->Coins();
    });
    return app::Driver::Main(argc, argv, std::cout, std::cerr);
}
