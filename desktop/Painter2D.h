#pragma once
// The 2D pass: shapes and text in screen pixels (origin bottom-left), drawn
// over the world in the order asked. Shapes queue up as quads in one vertex
// buffer and draw together at End (or Flush), one draw call for the lot: the
// quads keep their order inside it, so what was asked last is on top. Text is
// rendered with SDL_ttf in the DejaVu Sans font once per distinct label and
// kept in one glyph atlas texture while it stays on screen. The pass splits
// only where it must: at a label too big for the atlas (a texture of its own),
// and between the plain shapes (panels, bars, text) and the icons, which a
// program of their own draws so that the plain pixels stay cheap.

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "desktop/Gl.h"
#include "desktop/Icons.h"
#include "engine/math/Color.h"
#include "engine/ui/Rect.h"

typedef struct _TTF_Font TTF_Font;

namespace desktop {

class Painter2D {
public:
    // The atlas's side in texels unless Init is told otherwise.
    static constexpr int kAtlasSide = 2048;

    // --- set-up (needs the GL context current); false with `error` set
    bool Init(std::string& error, int atlasSide = kAtlasSide);
    // Loads the font; false (and text is not drawn) when no font file is found.
    bool LoadFont(std::string& error);
    void Shutdown();
    bool hasFont() const { return !fontPath_.empty(); }

    // --- one frame: Begin, then any shapes and texts, then End
    void Begin(int width, int height);
    // Draws what is queued. Anything else drawing into the frame between Begin and
    // End calls this first and Restore after.
    void Flush();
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

    // --- figures
    int textTextures() const { return static_cast<int>(texts_.size()); }  // labels kept
    int64_t textsRendered() const { return rendered_; }  // labels SDL_ttf has rendered so far
    int drawCalls() const { return lastDrawCalls_; }     // of the last frame's 2D pass
    int quads() const { return lastQuads_; }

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
        GLuint texture = 0;  // a texture of its own, or 0: a place in the atlas
        int x = 0, y = 0;    // in the atlas
        int width = 0, height = 0;
        int64_t lastFrame = 0;
        std::vector<uint8_t> coverage;  // kept for the atlas's repacking (atlas labels only)
    };
    struct Vertex {
        float corner[2];
        float rect[4];
        float color[4];
        float detail[4];
        float tex[4];     // where the quad's texels are: origin and size, 0..1
        float params[2];  // shape, fill
    };
    struct Run {  // quads drawn with one program and one texture bound
        GLuint texture;
        bool icons;  // the program that knows every shape, or the one for panels, bars and text
        size_t first, count;
    };

    TTF_Font* Font(int pixelSize, bool bold);
    const TextTexture* TextureFor(const TextKey& key);
    // A place in the atlas for a label w x h (false: the atlas is too small for it).
    bool Place(int w, int h, int& x, int& y);
    void Repack();
    void Upload(const TextTexture& t);
    void Quad(const engine::Rect& rect, engine::Color color, Shape shape, engine::Color detail, float fill,
              GLuint texture = 0, const float* tex = nullptr);

    GLuint program_ = 0, iconProgram_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0, atlas_ = 0;
    int atlasSide_ = kAtlasSide;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;  // the atlas's open shelf
    size_t indexQuads_ = 0;                          // quads the index buffer covers
    int width_ = 1, height_ = 1;
    int64_t frame_ = 0, rendered_ = 0;
    int drawCalls_ = 0, quads_ = 0, lastDrawCalls_ = 0, lastQuads_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    std::string fontPath_, boldPath_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::map<TextKey, TextTexture> texts_;
};

}  // namespace desktop
