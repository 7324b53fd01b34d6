/*
 * Builds a shared sprite from a name and a tint, leaving its size at the default.
 */
#include "engine/ui/Sprite.h"

#include <memory>
#include <utility>

namespace engine {

Asset<Sprite> MakeSprite(std::string name, Color color) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->color = color;
    return sprite;
}

}  // namespace engine
