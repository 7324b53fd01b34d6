/*
 * Records the newest manager, through which turrets find the shared pool.
 */
#include "garden/ProjectilePoolManager.h"

#include "garden/ProjectilePool.h"

engine::Handle<ProjectilePoolManager> ProjectilePoolManager::Instance;

void ProjectilePoolManager::OnCreate() { Instance = this; }
