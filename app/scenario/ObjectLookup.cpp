/*
 * Looks an object up by path and turns a null result into a thrown CommandFailed, so callers get a
 * reference.
 */
#include "app/scenario/ObjectLookup.h"

#include "app/scenario/ObjectPath.h"

namespace app {

std::string NoObject(const std::string& path) { return fmt::format("no object at '{}'", path); }

engine::Object& ObjectAt(const std::string& path) {
    engine::Object* object = FindObjectByPath(path);
    if (!object) throw CommandFailed{NoObject(path)};
    return *object;
}

}  // namespace app
