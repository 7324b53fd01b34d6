#pragma once
// Marks a captured-enemy button with the enemy it stands for.

#include "combat/CapturedEnemy.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class SlotUI : public engine::Component {
public:
    engine::Handle<CapturedEnemy> linkedEnemy;
};
