#include "app/scenario/ObjectPath.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace app {

engine::Object* FindObjectByPath(std::string_view path) {
    if (path.empty() || path.back() == '/') return nullptr;
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (engine::Object* root : engine::SceneManager::RootObjects()) {
        if (root->name != rootName) continue;
        if (slash == std::string_view::npos) return root;
        engine::Transform* found = root->transform().Find(path.substr(slash + 1));
        return found ? &found->object() : nullptr;
    }
    return nullptr;
}

}  // namespace app
