#pragma once
// Scenes: registered by name with a build index; a builder creates the
// scene's objects with their scene data. Loads take effect at the next frame
// boundary (see Runtime).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class Object;

enum class LoadSceneMode { Single, Additive };

struct Scene {
    std::string name;
    int buildIndex = -1;
    int id = 0;  // unique per load
    bool IsValid() const { return buildIndex >= 0; }
};

// Progress of an asynchronous load: it advances a step each frame and the
// scene changes at the frame boundary after progress reaches 0.9.
struct AsyncLoad {
    float progress = 0;
    bool isDone = false;
};

class SceneManager {
public:
    using Builder = std::function<void()>;

    // --- registry
    static void Register(const std::string& name, int buildIndex, Builder builder);
    static void ClearRegistry();
    static int sceneCountInBuildSettings();
    static std::string NameOfBuildIndex(int buildIndex);
    // Whether a scene of that name can be loaded.
    static bool IsRegistered(const std::string& name);

    // --- loading (an unknown scene logs an error and changes nothing)
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncLoad> LoadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncLoad> LoadSceneAsync(int buildIndex);
    static Scene GetActiveScene();
    static bool LoadPending();

    // --- roots of the active scene, then the persistent set, in creation order
    static std::vector<Object*> RootObjects(bool includePersistent = true);

    // Raised after a load's objects are created and enabled.
    static Event<Scene, LoadSceneMode> sceneLoaded;

    // Carries out a pending load now rather than at the frame boundary (an
    // asynchronous one only once it has finished loading).
    static void ApplyPendingLoad();
};

}  // namespace engine
