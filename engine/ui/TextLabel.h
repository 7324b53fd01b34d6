#pragma once
// Text on the UI. There are two kinds: Label draws the text as it is, and
// RichLabel reads inline style tags ("<b>", "<color=#ff0000>", "</b>").
// Code that works with any label takes a TextLabel*.

#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class TextLabel : public Component {
public:
    std::string text;
    float fontSize = 36;
    Color color = Color::white();

    // --- text
    void SetText(std::string value) { text = std::move(value); }
    // What the player reads: the text without any style tags.
    virtual std::string DisplayedText() const { return text; }
};

// Plain text: every character shows, angle brackets included.
class Label : public TextLabel {};

// Styled text.
class RichLabel : public TextLabel {
public:
    // The text with every "<...>" tag removed; an unclosed "<" shows as it is.
    std::string DisplayedText() const override;
};

}  // namespace engine
