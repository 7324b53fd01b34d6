#pragma once
// Shared pieces of the UI tests: the fixture with the UI and input hooks
// installed, and builders for a canvas and its elements.

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiRect.h"
#include "tests/support/EngineTest.h"

namespace uitest {

class UiTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        engine::UiEvents::Install();
        EngineTest::SetUp();
    }

    static engine::Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        auto* o = engine::Object::Create(name);
        auto* c = o->AddComponent<engine::Canvas>();
        c->sortingOrder = sortingOrder;
        return c;
    }

    static engine::UiRect* MakeRect(engine::Object& parent, const std::string& name, engine::Vector2 position,
                                    engine::Vector2 size) {
        auto* o = engine::Object::Create(name, &parent.transform());
        auto* r = o->AddComponent<engine::UiRect>();
        r->anchoredPosition = position;
        r->size = size;
        return r;
    }

    static engine::Button* MakeButton(engine::Object& parent, const std::string& name, engine::Vector2 position,
                                      engine::Vector2 size = {200, 100}) {
        auto* r = MakeRect(parent, name, position, size);
        r->object().AddComponent<engine::Image>();
        return r->object().AddComponent<engine::Button>();
    }

    // The screen point at a canvas position (reference units from the centre) on a 1920x1080 screen.
    static engine::Vector2 At(float x, float y) { return {960 + x, 540 + y}; }
};

}  // namespace uitest
