#pragma once
// The objects and components a scenario command works on, or the failure that
// ends the run when they are not there.

#include <string>

#include <fmt/format.h>

#include "engine/core/Object.h"

namespace app {

// A command that cannot go on: `found` is the run's "found: ..." text.
// ScenarioRunner::Execute catches it, so a command's code may throw it from anywhere.
struct CommandFailed {
    std::string found;
};

// "no object at 'PATH'"
std::string NoObject(const std::string& path);

// The object at `path` (as FindObjectByPath finds it); throws CommandFailed NoObject(path).
engine::Object& ObjectAt(const std::string& path);

// The first component of type T on the object itself; throws CommandFailed
// "'PATH' has no TYPE" when it carries none.
template <class T>
T& OwnComponent(engine::Object& object, const std::string& path, const char* typeName) {
    T* found = object.GetComponent<T>();
    if (!found) throw CommandFailed{fmt::format("'{}' has no {}", path, typeName)};
    return *found;
}

// Both at once: the object at `path` and its own component of type T.
template <class T>
T& OwnComponent(const std::string& path, const char* typeName) {
    return OwnComponent<T>(ObjectAt(path), path, typeName);
}

}  // namespace app
