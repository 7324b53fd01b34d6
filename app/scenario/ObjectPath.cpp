/*
 * Translates between hierarchy paths and objects. FindObjectByPath walks down one step at a time,
 * while PathOf climbs to the root and then numbers namesakes level by level. Both must skip
 * destroyed objects and use the same lists in the same order, or a path from one would lead the
 * other to a different object.
 */
#include "app/scenario/ObjectPath.h"

#include <charconv>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace app {
namespace {

struct Step {
    std::string_view name;
    int index = 0;  // the N-th object of that name at its level
};

// "Name#N" with N made of digits is the N-th object named "Name"; anything else is a plain name.
Step ParseStep(std::string_view text) {
    // The last '#' splits, so "Slot#2#1" means index 1 among objects named "Slot#2".
    size_t hash = text.rfind('#');
    if (hash == std::string_view::npos || hash == 0 || hash + 1 == text.size()) return {text, 0};
    int index = 0;
    std::string_view digits = text.substr(hash + 1);
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // An index that overflows int, has trailing characters or is negative makes the whole text a
    // plain name: "Coin#-1" looks for an object called exactly that.
    if (ec != std::errc() || end != digits.data() + digits.size() || index < 0) return {text, 0};
    return {text.substr(0, hash), index};
}

template <class Candidates>
engine::Object* Pick(const Candidates& candidates, const Step& step) {
    int seen = 0;
    for (engine::Object* o : candidates) {
        if (o->IsDestroyed() || o->name != step.name) continue;
        // The count moves on a live name match alone. For "Coin#1" the first Coin is compared as 0
        // and passed over, and the second as 1 and returned.
        if (seen++ == step.index) return o;
    }
    return nullptr;
}

}  // namespace

engine::Object* FindObjectByPath(std::string_view path) {
    if (path.empty() || path.back() == '/') return nullptr;
    engine::Object* current = nullptr;
    size_t at = 0;
    while (at <= path.size()) {
        size_t slash = path.find('/', at);
        std::string_view text = path.substr(at, slash == std::string_view::npos ? std::string_view::npos : slash - at);
        // Catches a leading or doubled slash, as in "/A" and "A//B".
        if (text.empty()) return nullptr;
        Step step = ParseStep(text);
        if (!current) {
            current = Pick(engine::SceneManager::RootObjects(), step);
        } else {
            std::vector<engine::Object*> children;
            for (engine::Transform* child : current->transform().Children()) children.push_back(&child->object());
            current = Pick(children, step);
        }
        if (!current || slash == std::string_view::npos) return current;
        at = slash + 1;
    }
    return current;
}

std::string PathOf(const engine::Object& object) {
    std::vector<const engine::Object*> chain;
    for (const engine::Object* o = &object; o; o = o->Parent()) chain.push_back(o);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const engine::Object* o = *it;
        std::vector<engine::Object*> level;
        if (const engine::Object* parent = o->Parent()) {
            for (engine::Transform* child : parent->transform().Children()) level.push_back(&child->object());
        } else {
            level = engine::SceneManager::RootObjects();
        }
        // Counts live namesakes ahead of the object: a third Coin gets 2 and becomes "Coin#2". The
        // first gets no suffix, since ParseStep reads a bare name as index 0.
        int before = 0;
        for (const engine::Object* other : level) {
            if (other == o) break;
            if (!other->IsDestroyed() && other->name == o->name) ++before;
        }
        if (!path.empty()) path += '/';
        path += o->name;
        if (before > 0) path += "#" + std::to_string(before);
    }
    return path;
}

}  // namespace app
