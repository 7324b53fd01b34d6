#pragma once
// Objects by hierarchy path, the way scenarios name them.

#include <string>
#include <string_view>

namespace engine {
class Object;
}

namespace app {

// Names from a scene root joined by '/' ("Canvas/Shop/BuyButton"); a step "Name#N" takes the N-th
// (0-based) object of that name at its level. Otherwise the first
// object with the name wins, with no backtracking: roots of the active scene first, then the
// persistent roots, each in creation order. Inactive objects are found, destroyed ones are
// not. nullptr when nothing matches.
engine::Object* FindObjectByPath(std::string_view path);
// The path that FindObjectByPath takes back to the object, "#N" only where an
// earlier object of the same name stands at that level.
std::string PathOf(const engine::Object& object);

}  // namespace app
