#pragma once
// Internal: the state behind objects, components, routines, delayed calls,
// scenes and the frame, and the one place that changes it. Only the engine's
// own sources include this header; the public faces (Object, Component,
// Transform, Template, SceneManager, Runtime) call the operations below.
//
// Its sources, by concern: World.cpp (objects: creation, tree, activity,
// destruction, freeing), WorldFrame.cpp (the phase lists and one frame),
// WorldRoutines.cpp (routines and delayed calls), WorldScenes.cpp (the scene
// registry and loading).

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

class World {
public:
    // Inline: the frame and every engine call reach the world through here.
    static World& Get() {
        static World world;
        return world;
    }

    static constexpr int kPersistentScene = -1;
    static constexpr int kHiddenScene = -2;  // template prototypes

    // --- objects
    Object* NewObject(std::string name, Transform* parent);
    // Gives `o` the component; on a destroyed object it is refused (logged) and stays inert.
    void AttachComponent(Object* o, std::unique_ptr<Component> c, uint8_t hooks);
    // Gives `c` its creation order and queues it for its first frame (a transform has no hooks).
    void Register(Component* c, uint8_t hooks);
    // Moves `child` under `parent` (nullptr: a root); refuses a destroyed parent or a cycle.
    void Reparent(Transform& child, Transform* parent, bool worldPositionStays);
    // Moves `o` and its subtree into the scene `sceneId`.
    void SetScene(Object* o, int sceneId);
    // Recomputes active-in-hierarchy below `root` and delivers enabling and disabling.
    void RefreshActivity(Object* root);
    void DestroyObject(Object* o);
    void DestroyComponent(Component* c, bool partOfObject);
    // Every object that is neither destroyed, nor still being built, nor a template's
    // prototype, in creation order; objects made by `fn` wait for the next walk.
    void ForEachLive(const std::function<void(Object&)>& fn);
    // Objects made inside a build sleep until its outermost scope ends, then wake in
    // creation order.
    void BeginBuild();
    void EndBuild();

    // --- components' phase lists
    // A component's runnable flag changed: it joins its phase lists, or counts as stale there.
    void RunnableChanged(Component* c);
    // A parked component can start again: back into the pending starts.
    void Unpark(Component* c);

    // --- routines and delayed calls
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutine(RoutineState& s);
    void StopRoutinesOf(Component* c);
    // A delayed call of `fn`, or of the message handler `message` when fn is empty.
    void AddDelayed(Component* owner, std::function<void()> fn, std::string message, float seconds);
    // Cancels the delayed calls of `c` (only those of the message handler `message` if given).
    void CancelDelayedOf(Component* c, const std::string* message);
    bool IsInvoking(const Component* c) const;

    // --- scenes
    void RegisterScene(const std::string& name, int buildIndex, SceneManager::Builder builder);
    void ClearScenes();
    int SceneCount() const;
    // The name registered at `buildIndex`, or empty.
    std::string SceneName(int buildIndex) const;
    bool IsSceneRegistered(const std::string& name) const;
    // Asks for a load at the next frame boundary; an unknown scene logs an error and
    // changes nothing (nullptr). The progress is returned for an asynchronous load.
    std::shared_ptr<AsyncLoad> RequestLoad(const std::string& name, bool async);
    std::shared_ptr<AsyncLoad> RequestLoad(int buildIndex, bool async);
    Scene ActiveScene() const;
    bool LoadPending() const;
    // Roots of the active scene, then (if asked) the persistent set, in creation order.
    std::vector<Object*> RootObjects(bool includePersistent) const;
    // Carries out a pending load now, unless an asynchronous one is still loading.
    void ApplyPendingLoad();

    // --- the frame
    void StepFrame(float realDelta);
    // Destroys every object (persistent ones included) and empties the lists; the scene
    // registry and the module hooks stay.
    void Reset();
    bool InFrame() const { return inFrame_; }
    // Delivers the focus change to every active, enabled component.
    void SetFocus(bool focused);
    bool Focused() const { return focused_; }
    void AddFrameHook(FramePhase phase, Runtime::FrameHook hook);
    void AddResetHook(std::function<void()> hook);
    void RunResetHooks();

private:
    World() = default;

    // --- objects
    // Recomputes active-in-hierarchy below `o` from its parent; records the objects that changed.
    void SettleActivity(Object* o, std::vector<std::pair<Object*, bool>>& changed);
    void DeliverActivity(const std::vector<std::pair<Object*, bool>>& changed);
    void Wake(Object* o);
    void Sleep(Object* o);
    void DeliverCreateAndEnable(Component* c);
    // The creation hooks still owed on `o`, destroyed while it was being woken, then their destruction hooks.
    void DeliverOwedCreation(Object* o);
    // Wakes what the build made, in creation order.
    void WakeBuilt();
    bool HasSomethingToFree() const;  // whether FreeDestroyed has any work
    void FreeDestroyed();

    // --- the frame's phases
    // Every runnable component of `list` (those whose type has the hook), in order.
    template <void (Component::*Hook)()>
    void RunPhase(const std::vector<Component*>& list, const char* hookName);
    // Where `c` sits in a phase list (by creation order).
    static size_t PositionOf(const std::vector<Component*>& list, const Component* c);
    // Starts the pending components ordered before `bound` (made before this frame's queue drain).
    void FlushStarts(uint64_t bound);
    void FixedSteps();
    void CompactLists();
    void ForEachHook(FramePhase phase);

    // --- routines and delayed calls
    void Resume(std::shared_ptr<RoutineState> s);
    void Finish(RoutineState& s);
    void StopRoutinesOf(Object* o);
    void RunRoutines();
    void RunDelayed();

    // --- scenes
    struct SceneEntry {
        std::string name;
        int buildIndex;
        SceneManager::Builder builder;
    };
    const SceneEntry* FindScene(const std::string& name) const;
    const SceneEntry* FindScene(int buildIndex) const;
    std::shared_ptr<AsyncLoad> Request(const SceneEntry* e, bool async);
    // One frame of an asynchronous load; applies it once it has reached 0.9.
    void AdvanceAsync();

    // --- objects
    std::vector<std::unique_ptr<Object>> objects_;  // creation order; destroyed ones until freed
    int buildDepth_ = 0;
    std::vector<Object*> built_;  // created inside the current build, woken at its end
    uint64_t nextOrder_ = 1;
    int destroyedPending_ = 0;       // objects destroyed and not yet freed
    std::vector<Object*> shedding_;  // live objects with destroyed components to free

    // --- components by phase, each list in creation order
    // Waiting for their first frame. One found inactive or disabled at a flush is parked (in no
    // list) until it can start, so pooled or hidden objects cost the flush nothing.
    std::vector<Component*> pendingStart_;
    bool pendingUnsorted_ = false;        // a parked component came back behind newer ones
    std::vector<Component*> startBatch_;  // scratch of FlushStarts, kept for its capacity
    // The started components of each per-frame hook while they can run: one joins when it
    // starts or runs again, and leaves at a compaction once it cannot (inactive, disabled,
    // destroyed), so components on inactive objects cost the phases nothing.
    std::vector<Component*> updateList_, lateList_, fixedList_;
    uint32_t listsVersion_ = 0;  // bumped when a component joins a list ahead of its end
    int staleListed_ = 0;        // listed components that stopped running since the last compaction
    bool listsDirty_ = false;    // compact the lists (and the pending starts) at the end of the frame

    // --- routines and delayed calls
    std::vector<std::shared_ptr<RoutineState>> routines_;
    int routinesEnded_ = 0;  // finished routines not yet pruned
    struct Delayed {
        Component* owner;
        LifeRef life;
        std::function<void()> fn;
        std::string message;
        double due;
        int64_t frame;
        uint64_t order;
        bool done = false;
    };
    std::vector<Delayed> delayed_;
    uint64_t nextDelayedOrder_ = 1;

    // --- scenes
    std::vector<SceneEntry> registry_;  // by build index
    Scene activeScene_;
    int nextSceneId_ = 1;
    int pendingIndex_ = -1;
    std::shared_ptr<AsyncLoad> pendingAsync_;

    // --- frame
    bool inFrame_ = false;
    bool focused_ = true;
    double fixedAccumulator_ = 0;
    std::array<std::vector<Runtime::FrameHook>, kFramePhases> frameHooks_;  // by phase, in registration order
    std::vector<std::function<void()>> resetHooks_;
};

}  // namespace engine
