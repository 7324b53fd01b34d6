#include "engine/core/Scene.h"

#include <algorithm>
#include <type_traits>

#include "engine/core/Boundary.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

namespace engine {

Event<Scene, LoadSceneMode> SceneManager::sceneLoaded;

namespace {

const World::SceneEntry* FindEntry(const std::string& name) {
    for (auto& e : World::Get().registry)
        if (e.name == name) return &e;
    return nullptr;
}

const World::SceneEntry* FindEntry(int index) {
    for (auto& e : World::Get().registry)
        if (e.buildIndex == index) return &e;
    return nullptr;
}

// The registered entry, or nullptr with the error logged.
template <class Key>
const World::SceneEntry* FindLoadable(const Key& key) {
    const World::SceneEntry* e = FindEntry(key);
    if (e) return e;
    if constexpr (std::is_same_v<Key, std::string>)
        Log::Error("Scene '" + key + "' couldn't be loaded: it is not registered");
    else
        Log::Error("Scene with build index " + std::to_string(key) + " couldn't be loaded: it is not registered");
    return nullptr;
}

std::shared_ptr<AsyncLoad> Request(const World::SceneEntry* e, bool async) {
    if (!e) return nullptr;
    auto& w = World::Get();
    w.pendingIndex = e->buildIndex;
    w.pendingAsync = async ? std::make_shared<AsyncLoad>() : nullptr;
    return w.pendingAsync;
}

}  // namespace

void SceneManager::Register(const std::string& name, int buildIndex, Builder builder) {
    auto& reg = World::Get().registry;
    std::erase_if(reg, [&](const World::SceneEntry& e) { return e.name == name || e.buildIndex == buildIndex; });
    reg.push_back({name, buildIndex, std::move(builder)});
    std::sort(reg.begin(), reg.end(), [](auto& a, auto& b) { return a.buildIndex < b.buildIndex; });
}

void SceneManager::ClearRegistry() { World::Get().registry.clear(); }

bool SceneManager::IsRegistered(const std::string& name) { return FindEntry(name) != nullptr; }

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(World::Get().registry.size()); }

std::string SceneManager::NameOfBuildIndex(int buildIndex) {
    auto* e = FindEntry(buildIndex);
    return e ? e->name : std::string();
}

void SceneManager::LoadScene(const std::string& name) { Request(FindLoadable(name), false); }

void SceneManager::LoadScene(int buildIndex) { Request(FindLoadable(buildIndex), false); }

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    return Request(FindLoadable(name), true);
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(int buildIndex) {
    return Request(FindLoadable(buildIndex), true);
}

Scene SceneManager::GetActiveScene() { return World::Get().activeScene; }

bool SceneManager::LoadPending() { return World::Get().pendingIndex >= 0; }

std::vector<Object*> SceneManager::RootObjects(bool includePersistent) {
    auto& w = World::Get();
    std::vector<Object*> roots;
    auto collect = [&](int sceneId) {
        for (auto& o : w.objects)
            if (!o->IsDestroyed() && !o->Parent() && o->SceneId() == sceneId) roots.push_back(o.get());
    };
    collect(w.activeScene.id);
    if (includePersistent) collect(World::kPersistentScene);
    return roots;
}

void SceneManager::AdvanceAsync() {
    auto& w = World::Get();
    if (w.pendingIndex < 0 || !w.pendingAsync) return;
    if (w.pendingAsync->progress < 0.9f) {
        w.pendingAsync->progress = std::min(0.9f, w.pendingAsync->progress + 0.3f);
        return;
    }
    ApplyPendingLoad();
}

void SceneManager::ApplyPendingLoad() {
    auto& w = World::Get();
    if (w.pendingIndex < 0) return;
    if (w.pendingAsync && w.pendingAsync->progress < 0.9f) return;  // still loading
    const World::SceneEntry* entry = FindEntry(w.pendingIndex);
    auto async = std::move(w.pendingAsync);
    w.pendingIndex = -1;
    if (!entry) return;
    World::SceneEntry chosen = *entry;  // the builder may re-register scenes

    // The old scene's objects go first (persistent ones stay). The new scene is
    // already the active one while they go, so whatever their disable and
    // destroy hooks create belongs to it, and is woken with its objects.
    int oldId = w.activeScene.id;
    std::vector<Object*> old;
    for (auto& o : w.objects)
        if (!o->IsDestroyed() && !o->Parent() && o->SceneId() == oldId) old.push_back(o.get());
    w.activeScene = Scene{chosen.name, chosen.buildIndex, w.nextSceneId++};
    {
        BuildScope scope;
        for (Object* o : old) Object::Destroy(o);
        Boundary::Call("scene builder '" + chosen.name + "'", [&] { chosen.builder(); });
    }
    if (async) {
        async->progress = 1.0f;
        async->isDone = true;
    }
    sceneLoaded.InvokeGuarded("sceneLoaded handler", w.activeScene, LoadSceneMode::Single);
}

}  // namespace engine
