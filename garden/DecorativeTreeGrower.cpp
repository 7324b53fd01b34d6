/*
 * Shows and hides the fruit of one tree: hiding acts at once, while growing runs as a routine that
 * reveals them in list order.
 */
#include "garden/DecorativeTreeGrower.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"

void DecorativeTreeGrower::OnEnable() {
    for (auto& fruit : breakableChildren)
        if (fruit) fruit->object().SetActive(true);
}

void DecorativeTreeGrower::StartGrowingFruits() { StartRoutine(GrowFruits()); }

void DecorativeTreeGrower::HideFruits() {
    for (auto& fruit : breakableChildren)
        if (fruit) fruit->object().SetActive(false);
}

engine::Routine DecorativeTreeGrower::GrowFruits() {
    // Three set fruits are all out after 0.5 seconds plus three random waits, so between 2 and 5
    // seconds.
    co_await engine::WaitSeconds(kFirstFruitDelay);
    for (size_t i = 0; i < breakableChildren.size(); ++i) {
        if (!breakableChildren[i]) continue;  // an empty entry costs no wait
        co_await engine::WaitSeconds(engine::Random::Range(kFruitMinSeconds, kFruitMaxSeconds));
        // The handle is read again because the fruit may be destroyed during the wait.
        if (auto* fruit = breakableChildren[i].get()) fruit->object().SetActive(true);
    }
}
