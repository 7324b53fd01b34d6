#pragma once
// Equips the stored accessory on the player's model when the gameplay scene starts.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "frontend/PlayerAccessoryManager.h"

class PlayerAccessoryLoader : public engine::Component {
public:
    engine::Handle<PlayerAccessoryManager> playerManager;

    // "SelectedAccessory" (default -1); with -1 the scene's own accessories stay as they are.
    void OnStart() override;
};
