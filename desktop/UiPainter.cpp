#include "desktop/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "desktop/Painter2D.h"
#include "desktop/WorldPainter.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiRect.h"

namespace desktop {
namespace {

using engine::Color;
using engine::Rect;

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color Scaled(Color c, float k) { return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a}; }

// The square of a rect's shorter side, centred in it: icons keep their shape.
Rect Square(const Rect& r) {
    float side = std::min(r.width, r.height);
    return {r.x + (r.width - side) * 0.5f, r.y + (r.height - side) * 0.5f, side, side};
}

constexpr Color kButtonPanel = Color::FromBytes(70, 110, 170, 235);

// A world bar: this many pixels wide at 10 units from the camera.
constexpr float kWorldBarWidth = 110;

}  // namespace

void UiPainter::Draw(Painter2D& painter, WorldPainter& world, engine::Vector2 pointer) {
    drawn_ = 0;
    ++frame_;
    hovered_ = engine::UiEvents::ButtonAt(pointer);
    DrawWorldImages(painter, world);

    // Every canvas is a layer, a nested one too (its parent's tree skips it): the
    // same order the UI's hit test walks backwards.
    for (engine::Canvas* c : engine::UiEvents::CanvasesInDrawOrder()) DrawElement(painter, c->object(), true);
    // The menus' screens that show a model keep their middle clear, so the model draws in the
    // world's own pass, under the UI; an opaque screen hides it, as it hides the rest of the world.
    world.SetShowcaseOverPanel(false);
    for (auto it = bursts_.begin(); it != bursts_.end();) it = it->second.seen == frame_ ? std::next(it) : bursts_.erase(it);
}

void UiPainter::DrawWorldImages(Painter2D& painter, const WorldPainter& world) {
    if (!world.hasCamera()) return;
    for (engine::Image* image : engine::Object::FindObjectsOfType<engine::Image>()) {
        const engine::Object& o = image->object();
        const engine::Object* parent = o.Parent();
        // The bar's root: its parent has no image; the fills inside draw with it.
        if (!image->enabled() || (parent && parent->GetComponent<engine::Image>()) ||
            o.GetComponentInParent<engine::Canvas>())
            continue;
        ScreenPoint at = world.Project(o.transform().position());
        if (at.depth <= 0.5f) continue;
        float width = std::clamp(kWorldBarWidth * 10.0f / at.depth, 12.0f, 220.0f);
        float height = std::max(4.0f, width * 0.14f);
        Rect rect{at.position.x - width * 0.5f, at.position.y - height * 0.5f, width, height};
        painter.Fill(rect, image->color, Shape::Bar, Color::clear(), image->fillAmount());
        for (engine::Image* inner : o.GetComponentsInChildren<engine::Image>()) {
            if (inner == image || !inner->enabled()) continue;
            painter.Fill(rect, inner->color, Shape::Bar, Color::clear(), inner->fillAmount());
        }
        ++drawn_;
    }
    // Labels in the world (a base slot's price) on a plate of their own.
    for (engine::TextLabel* label : engine::Object::FindObjectsOfType<engine::TextLabel>()) {
        const engine::Object& o = label->object();
        if (!label->enabled() || o.GetComponent<engine::UiRect>() || o.GetComponentInParent<engine::Canvas>()) continue;
        ScreenPoint at = world.Project(o.transform().position());
        if (at.depth <= 0.5f) continue;
        // The font's size is its height in pixels at 10 units from the camera.
        float size = std::clamp(label->fontSize * 10.0f / at.depth, 9.0f, 64.0f);
        Rect rect{at.position.x - size * 3, at.position.y - size * 0.7f, size * 6, size * 1.4f};
        painter.Text(rect, label->DisplayedText(), size, Color::FromBytes(255, 240, 170), true);
        ++drawn_;
    }
}

void UiPainter::DrawCoinBurst(Painter2D& painter, const engine::Object& object, const Rect& rect) {
    // Coins pop out of the middle, fly apart and rise towards the coin counter, spinning.
    auto [it, fresh] = bursts_.try_emplace(&object, Burst{engine::Time::unscaledTime(), frame_});
    it->second.seen = frame_;
    const float t = engine::Time::unscaledTime() - it->second.start;
    const float cx = rect.x + rect.width * 0.5f, cy = rect.y + rect.height * 0.5f;
    const float reach = std::max(rect.width, rect.height) * 0.7f;
    for (int i = 0; i < 14; ++i) {
        float delay = 0.03f * static_cast<float>(i % 5);
        float k = std::clamp((t - delay) / 0.9f, 0.0f, 1.0f);
        if (k <= 0) continue;
        float a = 6.2831853f * static_cast<float>(i) / 14 + 0.3f;
        float out = reach * std::sin(k * 1.6f);
        float x = cx + std::cos(a) * out;
        float y = cy + std::sin(a) * out * 0.7f + reach * 0.8f * k * k;
        float size = rect.width * 0.16f * (1.0f - 0.3f * k);
        float spin = std::abs(std::cos(t * 9 + static_cast<float>(i)));
        Rect coin{x - size * 0.5f * spin, y - size * 0.5f, std::max(2.0f, size * spin), size};
        painter.Fill(coin, Color{1, 0.85f, 0.2f, 1 - k * 0.6f}, Shape::Coin, Color::FromBytes(200, 140, 20));
    }
    ++drawn_;
}

void UiPainter::DrawElement(Painter2D& painter, const engine::Object& object, bool layerRoot) {
    if (!object.activeInHierarchy()) return;
    if (!layerRoot && object.GetComponent<engine::Canvas>()) return;  // a layer of its own
    const engine::UiRect* element = object.GetComponent<engine::UiRect>();
    const engine::Button* button = object.GetComponent<engine::Button>();
    const bool buttonLive = button && button->enabled();
    float light = 1;
    if (buttonLive && !button->interactable) light = 0.55f;
    else if (buttonLive && button == hovered_) light = 1.2f;

    if (element) {
        Rect rect = element->ScreenRect();
        // An element on the canvas's own object covers the screen: only its pictures show.
        const engine::Image* image = object.GetComponent<engine::Image>();
        if (image && image->enabled() && object.name == "coinsEffect") {
            DrawCoinBurst(painter, object, rect);
        } else if (image && image->enabled()) {
            Color tint = image->color;
            const engine::Sprite* sprite = image->sprite.get();
            if (sprite) tint = Times(tint, sprite->color);
            tint = Scaled(tint, light);
            if (image->fillAmount() < 1) {
                painter.Fill(rect, tint, Shape::Bar, Color::clear(), image->fillAmount());
            } else if (sprite) {
                Icon icon = IconFor(sprite->name, tint);
                bool stretch = icon.shape == Shape::Panel || icon.shape == Shape::Bar;
                painter.Fill(stretch ? rect : Square(rect), icon.color, icon.shape, icon.detail);
            } else {
                painter.Fill(rect, tint, Shape::Panel, Scaled(tint, 0.7f));
            }
            ++drawn_;
        } else if (buttonLive) {
            Color panel = Scaled(kButtonPanel, light);
            painter.Fill(rect, panel, Shape::Panel, Scaled(panel, 0.7f));
            ++drawn_;
        }
        const engine::TextLabel* label = object.GetComponent<engine::TextLabel>();
        if (label && label->enabled()) {
            float size = label->fontSize * element->ScreenScale().y;
            painter.Text(rect, label->DisplayedText(), size, label->color);
            ++drawn_;
        }
    }
    for (engine::Transform* child : object.transform().Children()) DrawElement(painter, child->object(), false);
}

}  // namespace desktop
