// Scenes: the registry by build index, and loads carried out at the frame boundary.

#include <algorithm>

#include "engine/core/Boundary.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

namespace engine {

// --- registry

void World::RegisterScene(const std::string& name, int buildIndex, SceneManager::Builder builder) {
    // Both name and index stay unique, so one registration can replace two entries: with A at 0
    // and B at 1, registering A at 1 removes both and leaves only the new one.
    std::erase_if(registry_, [&](const SceneEntry& e) { return e.name == name || e.buildIndex == buildIndex; });
    registry_.push_back({name, buildIndex, std::move(builder)});
    std::sort(registry_.begin(), registry_.end(), [](auto& a, auto& b) { return a.buildIndex < b.buildIndex; });
}

void World::ClearScenes() { registry_.clear(); }

int World::SceneCount() const { return static_cast<int>(registry_.size()); }

std::string World::SceneName(int buildIndex) const {
    const SceneEntry* e = FindScene(buildIndex);
    return e ? e->name : std::string();
}

bool World::IsSceneRegistered(const std::string& name) const { return FindScene(name) != nullptr; }

// The result points into registry_, so it holds only until a scene is registered or the registry
// is cleared.
const World::SceneEntry* World::FindScene(const std::string& name) const {
    for (auto& e : registry_)
        if (e.name == name) return &e;
    return nullptr;
}

const World::SceneEntry* World::FindScene(int buildIndex) const {
    for (auto& e : registry_)
        if (e.buildIndex == buildIndex) return &e;
    return nullptr;
}

// --- loading

std::shared_ptr<AsyncLoad> World::RequestLoad(const std::string& name, bool async) {
    const SceneEntry* e = FindScene(name);
    if (!e) Log::Error("Scene '" + name + "' couldn't be loaded: it is not registered");
    return Request(e, async);
}

std::shared_ptr<AsyncLoad> World::RequestLoad(int buildIndex, bool async) {
    const SceneEntry* e = FindScene(buildIndex);
    if (!e)
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: it is not registered");
    return Request(e, async);
}

std::shared_ptr<AsyncLoad> World::Request(const SceneEntry* e, bool async) {
    if (!e) return nullptr;
    // The index is kept rather than the entry, since the registry may change before the frame
    // boundary. A later request overwrites an earlier one still pending.
    pendingIndex_ = e->buildIndex;
    pendingAsync_ = async ? std::make_shared<AsyncLoad>() : nullptr;
    return pendingAsync_;
}

Scene World::ActiveScene() const { return activeScene_; }

bool World::LoadPending() const { return pendingIndex_ >= 0; }

std::vector<Object*> World::RootObjects(bool includePersistent) const {
    std::vector<Object*> roots;
    auto collect = [&](int sceneId) {
        // Destroyed objects stay in objects_ until they are freed, so they have to be filtered out
        // here.
        for (auto& o : objects_)
            if (!o->destroyed_ && !o->Parent() && o->sceneId_ == sceneId) roots.push_back(o.get());
    };
    collect(activeScene_.id);
    if (includePersistent) collect(kPersistentScene);
    return roots;
}

void World::AdvanceAsync() {
    if (pendingIndex_ < 0 || !pendingAsync_) return;
    // From 0 the progress goes 0.3, 0.6, 0.9 over three frames, and the load is applied on the
    // fourth. The cap keeps rounding from passing 0.9.
    if (pendingAsync_->progress < 0.9f) {
        pendingAsync_->progress = std::min(0.9f, pendingAsync_->progress + 0.3f);
        return;
    }
    ApplyPendingLoad();
}

void World::ApplyPendingLoad() {
    if (pendingIndex_ < 0) return;
    if (pendingAsync_ && pendingAsync_->progress < 0.9f) return;  // still loading
    const SceneEntry* entry = FindScene(pendingIndex_);
    // The request is cleared before any hook or builder runs, so a load they ask for stays pending
    // instead of being wiped. A scene no longer registered drops the load here.
    auto async = std::move(pendingAsync_);
    pendingIndex_ = -1;
    if (!entry) return;
    SceneEntry chosen = *entry;  // the builder may re-register scenes

    // The old scene's objects go first (persistent ones stay). The new scene is
    // already the active one while they go, so whatever their disable and
    // destroy hooks create belongs to it, and is woken with its objects.
    std::vector<Object*> old = RootObjects(false);
    // The fresh id must come after the old roots are gathered, as they are found by the previous
    // id. It also tells old objects from new ones when the same scene is reloaded.
    activeScene_ = Scene{chosen.name, chosen.buildIndex, nextSceneId_++};
    {
        BuildScope scope;
        for (Object* o : old) DestroyObject(o);
        // A failing builder does not undo the load: the result is ignored, and the steps below
        // still run.
        Boundary::Call("scene builder '" + chosen.name + "'", [&] { chosen.builder(); });
    }
    // Marked done only after the build scope has closed.
    if (async) {
        async->progress = 1.0f;
        async->isDone = true;
    }
    SceneManager::sceneLoaded.InvokeGuarded("sceneLoaded handler", activeScene_, LoadSceneMode::Single);
}

}  // namespace engine
