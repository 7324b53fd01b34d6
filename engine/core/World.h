#pragma once
// Internal: the state behind objects, components, routines, delayed calls and
// scenes. Only the engine's own sources include this header.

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
    std::vector<std::unique_ptr<Object>> objects;  // creation order; destroyed ones until freed
    int buildDepth = 0;
    std::vector<Object*> built;  // created inside the current build, woken at its end
    uint64_t nextOrder = 1;

    // --- components by phase, each list in creation order
    // Waiting for their first frame. One found inactive or disabled at a flush is parked (in no
    // list) until it can start, so pooled or hidden objects cost the flush nothing.
    std::vector<Component*> pendingStart;
    bool pendingUnsorted = false;  // a parked component came back behind newer ones
    std::vector<Component*> startBatch;  // scratch of FlushStarts, kept for its capacity
    // The started components of each per-frame hook while they can run: one joins when it
    // starts or runs again, and leaves at a compaction once it cannot (inactive, disabled,
    // destroyed), so components on inactive objects cost the phases nothing.
    std::vector<Component*> updateList, lateList, fixedList;
    uint32_t listsVersion = 0;  // bumped when a component joins a list ahead of its end
    int staleListed = 0;        // listed components that stopped running since the last compaction
    bool listsDirty = false;    // compact the lists (and the pending starts) at the end of the frame
    int destroyedPending = 0;   // objects destroyed and not yet freed
    std::vector<Object*> shedding;  // live objects with destroyed components to free
    int routinesEnded = 0;      // finished routines not yet pruned

    // --- routines and delayed calls
    std::vector<std::shared_ptr<RoutineState>> routines;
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
    std::vector<Delayed> delayed;
    uint64_t nextDelayedOrder = 1;

    // --- scenes
    struct SceneEntry {
        std::string name;
        int buildIndex;
        SceneManager::Builder builder;
    };
    std::vector<SceneEntry> registry;
    Scene activeScene;
    int nextSceneId = 1;
    int pendingIndex = -1;
    std::shared_ptr<AsyncLoad> pendingAsync;

    // --- frame
    bool inFrame = false;
    bool focused = true;
    double fixedAccumulator = 0;
    std::array<std::vector<Runtime::FrameHook>, kFramePhases> frameHooks;  // by phase, in registration order
    std::vector<std::function<void()>> resetHooks;
    bool systemsInstalled = false;

    // --- operations
    Object* NewObject(std::string name, Transform* parent);
    // Gives `o` the component; on a destroyed object it is refused (logged) and stays inert.
    void AttachComponent(Object* o, std::unique_ptr<Component> c, uint8_t hooks);
    // Moves `child` under `parent` (nullptr: a root); refuses a destroyed parent or a cycle.
    void Reparent(Transform& child, Transform* parent, bool worldPositionStays);
    // Moves `o` and its subtree into the scene `sceneId`.
    void SetScene(Object* o, int sceneId);
    void Register(Component* c, uint8_t hooks);
    // A component's runnable flag changed: it joins its phase lists, or counts as stale there.
    void RunnableChanged(Component* c);
    // A parked component can start again: back into the pending starts.
    void Unpark(Component* c);
    // Recomputes active-in-hierarchy below `root` and delivers enabling and disabling.
    void RefreshActivity(Object* root);
    // Recomputes active-in-hierarchy below `o` from its parent; records the objects that changed.
    void SettleActivity(Object* o, std::vector<std::pair<Object*, bool>>& changed);
    void DeliverActivity(const std::vector<std::pair<Object*, bool>>& changed);
    void Wake(Object* o);
    void Sleep(Object* o);
    void DeliverCreateAndEnable(Component* c);
    // The creation hooks still owed on `o`, destroyed while it was being woken, then their destruction hooks.
    void DeliverOwedCreation(Object* o);
    void DestroyObject(Object* o);
    void DestroyComponent(Component* c, bool partOfObject);
    void EndBuild();

    // Every runnable component of `list` (those whose type has the hook), in order.
    template <void (Component::*Hook)()>
    void RunPhase(const std::vector<Component*>& list, const char* hookName);
    // Where `c` sits in a phase list (by creation order).
    static size_t PositionOf(const std::vector<Component*>& list, const Component* c);
    // Starts the pending components ordered before `bound` (made before this frame's queue drain).
    void FlushStarts(uint64_t bound);
    void FixedSteps();
    void RunRoutines();
    void RunDelayed();
    void FreeDestroyed();
    bool HasSomethingToFree() const;  // whether FreeDestroyed has any work
    void CompactLists();

    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void Resume(std::shared_ptr<RoutineState> s);
    void Finish(RoutineState& s);
    void StopRoutine(RoutineState& s);
    void StopRoutinesOf(Object* o);
    void StopRoutinesOf(Component* c);
    void CancelDelayedOf(Component* c, const std::string* message);
    // A delayed call of `fn`, or of the message handler `message` when fn is empty.
    void AddDelayed(Component* owner, std::function<void()> fn, std::string message, float seconds);

    void StepFrame(float realDelta);
    void Reset();
    void ForEachHook(FramePhase phase);
};

}  // namespace engine
