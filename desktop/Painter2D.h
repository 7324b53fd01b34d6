#pragma once
// The 2D pass: shapes and text in screen pixels (origin bottom-left), drawn
// over the world in the order asked. Text is rendered with SDL_ttf in the
// DejaVu Sans font and kept as textures while it stays on screen.

#include <cstdint>
#include <tuple>
#include <map>
#include <string>

#include "desktop/Gl.h"
#include "desktop/Icons.h"
#include "engine/math/Color.h"
#include "engine/ui/Rect.h"

typedef struct _TTF_Font TTF_Font;

namespace desktop {

class Painter2D {
public:
    // --- set-up (needs the GL context current); false with `error` set
    bool Init(std::string& error);
    // Loads the font; false (and text is not drawn) when no font file is found.
    bool LoadFont(std::string& error);
    void Shutdown();
    bool hasFont() const { return !fontPath_.empty(); }

    // --- one frame: Begin, then any shapes and texts, then End
    void Begin(int width, int height);
    // Sets the 2D drawing state again after something else drew in between (same frame).
    void Restore();
    float width() const { return static_cast<float>(width_); }
    float height() const { return static_cast<float>(height_); }
    // A shape filling `rect`; `fill` keeps the left part only (0..1).
    void Fill(const engine::Rect& rect, engine::Color color, Shape shape = Shape::Panel,
              engine::Color detail = engine::Color::clear(), float fill = 1);
    // Text centred in `rect`, wrapped at its width; `pixelSize` is the font's height.
    void Text(const engine::Rect& rect, const std::string& text, float pixelSize, engine::Color color,
              bool bold = false);
    // Size in pixels of a text at a font size (0 x 0 without a font).
    engine::Vector2 Measure(const std::string& text, float pixelSize, bool bold = false);
    // Size in pixels of the text as Text draws it in a rect `wrapWidth` wide (0 x 0 without a font).
    engine::Vector2 MeasureWrapped(const std::string& text, float pixelSize, float wrapWidth, bool bold = false);
    void End();

    int textTextures() const { return static_cast<int>(texts_.size()); }

private:
    struct TextKey {
        std::string text;
        int pixelSize;
        int wrap;
        bool bold;
        bool operator<(const TextKey& o) const {
            return std::tie(pixelSize, wrap, bold, text) < std::tie(o.pixelSize, o.wrap, o.bold, o.text);
        }
    };
    struct TextTexture {
        GLuint texture = 0;
        int width = 0, height = 0;
        int64_t lastFrame = 0;
    };
    TTF_Font* Font(int pixelSize, bool bold);
    const TextTexture* TextureFor(const TextKey& key);
    void Quad(const engine::Rect& rect, engine::Color color, Shape shape, engine::Color detail, float fill);

    GLuint program_ = 0, vao_ = 0, vbo_ = 0;
    GLint uRect_ = -1, uScreen_ = -1, uShape_ = -1, uColor_ = -1, uDetail_ = -1, uFill_ = -1, uTex_ = -1;
    int width_ = 1, height_ = 1;
    int64_t frame_ = 0;
    std::string fontPath_, boldPath_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::map<TextKey, TextTexture> texts_;
};

}  // namespace desktop
