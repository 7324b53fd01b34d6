#pragma once
// Names the scene's shared projectile pool for turrets that have none of their own.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class ProjectilePool;

class ProjectilePoolManager : public engine::Component {
public:
    // --- fields
    static engine::Handle<ProjectilePoolManager> Instance;  // the last manager created
    engine::Handle<ProjectilePool> pool;                    // scene data

    // --- lifecycle
    void OnCreate() override;
};
