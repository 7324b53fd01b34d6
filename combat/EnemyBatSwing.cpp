/*
 * Registers the two animation messages at creation and sends them, like disabling, through one
 * switch that accepts a missing bat.
 */
#include "combat/EnemyBatSwing.h"

#include <any>

void EnemyBatSwing::OnCreate() {
    RegisterMessage("BatSwingStart", [this](const std::any&) { Swing(true); });
    RegisterMessage("BatSwingEnd", [this](const std::any&) { Swing(false); });
}

void EnemyBatSwing::OnDisable() { Swing(false); }

void EnemyBatSwing::Swing(bool on) {
    if (bat) bat->SetEnabled(on);
}
