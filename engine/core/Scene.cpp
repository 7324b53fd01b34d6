/*
 * Static front for scene registration and loading: calls go straight to the World, which holds the
 * registry, the active scene and any pending load. The only state kept here is the sceneLoaded
 * event.
 */
#include "engine/core/Scene.h"

#include "engine/core/World.h"

namespace engine {

// Runtime::Reset clears this, so a listener has to subscribe again after each reset.
Event<Scene, LoadSceneMode> SceneManager::sceneLoaded;

void SceneManager::Register(const std::string& name, int buildIndex, Builder builder) {
    World::Get().RegisterScene(name, buildIndex, std::move(builder));
}

void SceneManager::ClearRegistry() { World::Get().ClearScenes(); }

bool SceneManager::IsRegistered(const std::string& name) { return World::Get().IsSceneRegistered(name); }

int SceneManager::sceneCountInBuildSettings() { return World::Get().SceneCount(); }

std::string SceneManager::NameOfBuildIndex(int buildIndex) { return World::Get().SceneName(buildIndex); }

// Goes through the same request as LoadSceneAsync, with false for the asynchronous flag; the
// returned progress record is dropped, so callers can only poll LoadPending.
void SceneManager::LoadScene(const std::string& name) { World::Get().RequestLoad(name, false); }

void SceneManager::LoadScene(int buildIndex) { World::Get().RequestLoad(buildIndex, false); }

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    return World::Get().RequestLoad(name, true);
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(int buildIndex) {
    return World::Get().RequestLoad(buildIndex, true);
}

Scene SceneManager::GetActiveScene() { return World::Get().ActiveScene(); }

bool SceneManager::LoadPending() { return World::Get().LoadPending(); }

std::vector<Object*> SceneManager::RootObjects(bool includePersistent) {
    return World::Get().RootObjects(includePersistent);
}

void SceneManager::ApplyPendingLoad() { World::Get().ApplyPendingLoad(); }

}  // namespace engine
