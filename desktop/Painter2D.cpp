/*
 * Turns each shape or label into one quad of four vertices, gathers quads into runs that share a
 * program and texture, and draws one call per run. Init must succeed before a frame, and LoadFont
 * before text shows. Within a frame, Begin clears the queue, Fill and Text both end in Quad, and
 * Flush uploads and draws. Text first gets its label from TextureFor, which renders it or finds it
 * in the cache and may flush early to repack the atlas. The frame counter that Begin advances
 * dates each label, so End can drop stale ones and Repack can favour fresh ones.
 */
#include "desktop/Painter2D.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <iterator>
#include <utility>
#include <vector>

namespace desktop {
namespace {

using engine::Color;
using engine::Rect;

// A plain quad up to this many pixels joins a run of icons rather than split the pass: the
// long chain costs it less than a draw call of its own would.
constexpr float kRideAlongPixels = 4096;

// Stretches a unit corner over the quad's rect, then maps pixels to clip space: on an 800 wide
// screen x = 400 becomes 400 / 800 * 2 - 1 = 0. The flat outputs are the same at all four
// vertices, so the fragment shader reads them unblended.
const char* kVertexShader = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aRect;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aDetail;
layout(location = 4) in vec4 aTex;
layout(location = 5) in vec2 aParams;
uniform vec2 uScreen;
out vec2 vUv;
flat out vec2 vSize;
flat out vec4 vColor;
flat out vec4 vDetail;
flat out vec4 vTex;
flat out int vShape;
flat out float vFill;
void main() {
    vUv = aCorner;
    vSize = aRect.zw;
    vColor = aColor;
    vDetail = aDetail;
    vTex = aTex;
    vShape = int(aParams.x + 0.5);
    vFill = aParams.y;
    vec2 p = aRect.xy + aCorner * aRect.zw;
    gl_Position = vec4(p / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Each shape is a distance field in units of the rect's shorter side, centred on the rect.
// Built twice: with ICONS 0 it knows only the panel, the bar and text. A software renderer
// runs every branch of the chain for every pixel (masked, not skipped), so the big plain
// quads go through the short chain and only the icons pay for the long one.
const char* kFragmentShader = R"(
precision mediump float;
in vec2 vUv;
flat in vec2 vSize;
flat in vec4 vColor;
flat in vec4 vDetail;
flat in vec4 vTex;  // the label's texels: origin and size
flat in int vShape;
flat in float vFill;
uniform sampler2D uTex;
out vec4 fragColor;

float box(vec2 p, vec2 b) { vec2 d = abs(p) - b; return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0); }
float circle(vec2 p, float r) { return length(p) - r; }
float edge(vec2 p, vec2 a, vec2 n) { return dot(p - a, normalize(n)); }

void main() {
    if (vUv.x > vFill) discard;
    int shape = vShape;
    if (shape == 1) {
        float a = texture(uTex, vTex.xy + vec2(vUv.x, 1.0 - vUv.y) * vTex.zw).r;
        fragColor = vec4(vColor.rgb, vColor.a * a);
        return;
    }
    float unit = min(vSize.x, vSize.y);
    vec2 px = (vUv - 0.5) * vSize;
    vec2 p = px / unit;
    float d = 0.0;
    float detail = 0.0;  // 1 where the detail colour shows
    if (shape == 0) {  // panel: rounded corners and a slightly darker rim
        vec2 halfSize = vSize * 0.5;
        float r = min(10.0, min(halfSize.x, halfSize.y));
        float dp = box(px, halfSize - r) - r;
        d = dp / unit;
        detail = smoothstep(-3.0, -1.5, dp) * 0.6;
    } else if (shape == 14) {  // bar: the whole rect, square corners
        d = -1.0;
#if ICONS
    } else if (shape == 2) {
        d = circle(p, 0.45);
    } else if (shape == 3) {  // coin: a disc with a rim
        d = circle(p, 0.45);
        detail = smoothstep(0.02, 0.0, abs(length(p) - 0.33) - 0.03);
    } else if (shape == 4) {
        d = (abs(p.x) * 1.25 + abs(p.y)) / 1.6 - 0.28;
    } else if (shape == 5) {  // play: a triangle pointing right
        d = max(-0.3 - p.x, max(edge(p, vec2(0.4, 0.0), vec2(0.4, 0.7)), edge(p, vec2(0.4, 0.0), vec2(0.4, -0.7))));
    } else if (shape == 6) {  // star
        float a = atan(p.y, p.x) + 1.5708;
        float r = 0.3 + 0.15 * cos(5.0 * a);
        d = (length(p) - r) * 0.6;
    } else if (shape == 7) {  // heart: two lobes over a square turned on its corner
        vec2 q = vec2(abs(p.x), p.y);
        vec2 r = mat2(0.707, -0.707, 0.707, 0.707) * (p - vec2(0.0, -0.03));
        d = min(circle(q - vec2(0.15, 0.1), 0.2), box(r, vec2(0.2)));
    } else if (shape == 8) {  // seed: an oval, tilted
        vec2 q = mat2(0.8, 0.6, -0.6, 0.8) * p;
        d = (length(vec2(q.x * 1.7, q.y)) - 0.4) / 1.7;
        detail = smoothstep(0.02, 0.0, abs(q.x) - 0.015) * step(abs(q.y), 0.3) * 0.7;
    } else if (shape == 9) {  // plus
        d = min(box(p, vec2(0.4, 0.11)), box(p, vec2(0.11, 0.4)));
    } else if (shape == 10) {  // ring
        d = abs(length(p) - 0.42) - 0.04;
    } else if (shape == 11) {  // face: a round head with two eyes
        d = circle(p, 0.45);
        float eyes = min(circle(p - vec2(0.15, 0.08), 0.07), circle(p - vec2(-0.15, 0.08), 0.07));
        detail = smoothstep(0.02, 0.0, eyes);
    } else if (shape == 12) {  // lock: a body under a shackle, with a keyhole
        float body = box(p - vec2(0.0, -0.12), vec2(0.3, 0.22));
        float shackle = max(abs(length(p - vec2(0.0, 0.1)) - 0.19) - 0.05, 0.1 - p.y);
        d = min(body, shackle);
        detail = smoothstep(0.02, 0.0, circle(p - vec2(0.0, -0.1), 0.06));
    } else if (shape == 13) {  // leaf: two circles crossed, on the diagonal
        vec2 q = mat2(0.707, 0.707, -0.707, 0.707) * p;
        d = max(circle(q - vec2(0.0, 0.28), 0.5), circle(q + vec2(0.0, 0.28), 0.5));
        detail = smoothstep(0.02, 0.0, abs(q.x) - 0.015) * step(abs(q.y), 0.35) * 0.7;
    } else {  // carrot: a triangle pointing down
        d = max(p.y - 0.4, max(edge(p, vec2(0.0, -0.45), vec2(-0.9, -0.3)), edge(p, vec2(0.0, -0.45), vec2(0.9, -0.3))));
#endif
    }
    float aa = 1.0 / unit;
    float cover = 1.0 - smoothstep(-aa, aa, d);
    vec4 color = mix(vColor, vec4(vDetail.rgb, vColor.a), detail * step(0.001, vDetail.a));
    fragColor = vec4(color.rgb, color.a * cover);
}
)";

// DejaVu Sans from fonts-dejavu-core; GARDEN_FONT_DIR may point elsewhere.
std::string FindFont(const char* file) {
    // The folders are tried in order and the first that holds the file wins. An empty result means
    // no font, which the callers test for.
    std::vector<std::filesystem::path> folders;
    if (const char* dir = std::getenv("GARDEN_FONT_DIR")) folders.emplace_back(dir);
    folders.emplace_back("/usr/share/fonts/truetype/dejavu");
    folders.emplace_back("/usr/share/fonts/dejavu");
    for (const auto& folder : folders) {
        // With an error code passed in, a missing or unreadable folder counts as "not there"
        // instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(folder / file, ec)) return (folder / file).string();
    }
    return {};
}

}  // namespace

// A failed program build returns before any buffer or texture exists. Shutdown tests each handle,
// so it can follow a failed Init.
bool Painter2D::Init(std::string& error, int atlasSide) {
    // The ICONS define goes ahead of the source so that #if can cut the chain. In this short
    // program an icon's number would match no branch, leave d at 0 and come out as a half-covered
    // square, which is why Quad must never put an icon in a plain run.
    program_ = BuildProgram(kVertexShader, (std::string("#define ICONS 0\n") + kFragmentShader).c_str(), error);
    if (!program_) return false;
    iconProgram_ = BuildProgram(kVertexShader, (std::string("#define ICONS 1\n") + kFragmentShader).c_str(), error);
    if (!iconProgram_) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    // The vertex array records the index buffer binding and the attribute layout, so it must be
    // bound before both. Later, binding it alone brings them back.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    struct Attribute {
        GLint size;
        size_t offset;
    };
    // The position in this list is the shader's layout location, so the order must match aCorner
    // to aParams (0 to 5), and the sizes must match the arrays in Vertex.
    const Attribute attributes[] = {{2, offsetof(Vertex, corner)}, {4, offsetof(Vertex, rect)},
                                    {4, offsetof(Vertex, color)},  {4, offsetof(Vertex, detail)},
                                    {4, offsetof(Vertex, tex)},    {2, offsetof(Vertex, params)}};
    for (GLuint i = 0; i < std::size(attributes); ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, attributes[i].size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(attributes[i].offset));
    }
    glBindVertexArray(0);
    // The atlas starts empty (zero coverage), so the gaps between labels stay clear.
    atlasSide_ = std::max(16, atlasSide);
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    const std::vector<uint8_t> clear(static_cast<size_t>(atlasSide_) * static_cast<size_t>(atlasSide_), 0);
    // Rows are one byte a texel with no padding. Under GL's default alignment of 4, a label 37
    // wide would be read as if its rows were 40 bytes apart and come out slanted.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // One byte a texel: a side of 2048 takes 4 MB here, and as much again for the cleared copy
    // while it uploads.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlasSide_, atlasSide_, 0, GL_RED, GL_UNSIGNED_BYTE, clear.data());
    // Labels draw texel for pixel: the nearest texel is the exact one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The shelf position describes the texture just cleared, so it starts over with it; Shutdown
    // leaves the old values in place.
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    return true;
}

// Only finds the files; Font opens them later, a size at a time. On false fontPath_ may be empty,
// and then Text draws nothing and the measuring methods return 0 x 0.
bool Painter2D::LoadFont(std::string& error) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("text disabled: SDL_ttf did not start: ") + TTF_GetError();
        return false;
    }
    fontPath_ = FindFont("DejaVuSans.ttf");
    boldPath_ = FindFont("DejaVuSans-Bold.ttf");
    // Without the bold file, bold text is drawn in the regular weight rather than dropped.
    if (boldPath_.empty()) boldPath_ = fontPath_;
    if (fontPath_.empty()) {
        error = "text disabled: no DejaVuSans.ttf in /usr/share/fonts/truetype/dejavu (package fonts-dejavu-core)";
        return false;
    }
    return true;
}

// Needs the GL context still current, since it deletes GL objects. Fonts are closed before
// TTF_Quit, because they belong to the library that it shuts down.
void Painter2D::Shutdown() {
    for (auto& [key, t] : texts_)
        if (t.texture) glDeleteTextures(1, &t.texture);
    texts_.clear();
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    fonts_.clear();
    if (TTF_WasInit()) TTF_Quit();
    if (atlas_) glDeleteTextures(1, &atlas_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
    if (iconProgram_) glDeleteProgram(iconProgram_);
    // Zeroed handles make a second call skip every delete.
    atlas_ = ibo_ = vbo_ = vao_ = program_ = iconProgram_ = 0;
    // A later Init makes a new, empty index buffer; a count of 0 makes the next Flush fill it.
    indexQuads_ = 0;
    vertices_.clear();
    runs_.clear();
    fontPath_.clear();
}

// --- one frame

void Painter2D::Begin(int width, int height) {
    // At least 1 each way, because the vertex shader divides by the screen size.
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    ++frame_;
    drawCalls_ = quads_ = 0;
    vertices_.clear();
    runs_.clear();
    Restore();
}

// Needs the size that Begin stored. It sets everything the pass relies on except the program and
// texture, which Flush picks for each run.
void Painter2D::Restore() {
    glViewport(0, 0, width_, height_);
    // Without a depth test the order of drawing alone decides what is on top.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Uniforms belong to a program, so the screen size and sampler are set in both. The sampler's
    // 0 goes with texture unit 0, made active below.
    for (GLuint program : {iconProgram_, program_}) {
        glUseProgram(program);
        glUniform2f(glGetUniformLocation(program, "uScreen"), static_cast<float>(width_), static_cast<float>(height_));
        glUniform1i(glGetUniformLocation(program, "uTex"), 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
}

void Painter2D::Fill(const Rect& rect, Color color, Shape shape, Color detail, float fill) {
    // Nothing that would show no pixels is queued, so an empty bar or a fully faded panel costs no
    // quad.
    if (color.a <= 0.001f || rect.width <= 0 || rect.height <= 0 || fill <= 0) return;
    Quad(rect, color, shape, detail, fill);
}

void Painter2D::Text(const Rect& rect, const std::string& text, float pixelSize, Color color, bool bold) {
    if (text.empty() || color.a <= 0.001f || pixelSize < 1 || fontPath_.empty()) return;
    // Size and width are cut to whole pixels, so a label keeps its cached rendering through tiny
    // changes: 17.6 gives size 18, and widths 120.2 and 120.9 both wrap at 120. Colour is not in
    // the key, so a fading label is not rendered again.
    TextKey key{text, static_cast<int>(std::lround(pixelSize)), std::max(1, static_cast<int>(rect.width)), bold};
    // The pointer leads into texts_ and is used only within this call, since a later lookup can
    // repack and erase the entry. The lookup may also flush, so it comes before this label's quad
    // is queued.
    const TextTexture* t = TextureFor(key);
    if (!t) return;
    // Centred, then rounded to a whole pixel so that each texel lands on one pixel: a label 40
    // wide in a rect at x = 10, 101 wide, starts at 40.5, which rounds to 41. A label larger than
    // the rect hangs over both sides evenly.
    Rect at{std::round(rect.x + (rect.width - static_cast<float>(t->width)) * 0.5f),
            std::round(rect.y + (rect.height - static_cast<float>(t->height)) * 0.5f), static_cast<float>(t->width),
            static_cast<float>(t->height)};
    const float side = static_cast<float>(atlasSide_);
    const float own[4] = {0, 0, 1, 1};
    const float placed[4] = {static_cast<float>(t->x) / side, static_cast<float>(t->y) / side,
                             static_cast<float>(t->width) / side, static_cast<float>(t->height) / side};
    Quad(at, color, Shape::Text, Color::clear(), 1, t->texture ? t->texture : atlas_, t->texture ? own : placed);
}

// Measures the text as a single line; no wrap width takes part.
engine::Vector2 Painter2D::Measure(const std::string& text, float pixelSize, bool bold) {
    TTF_Font* font = fontPath_.empty() ? nullptr : Font(static_cast<int>(std::lround(pixelSize)), bold);
    int w = 0, h = 0;
    if (font && !text.empty()) TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Renders the text and throws the picture away, because the wrapped size is read from the finished
// surface. Nothing is cached, so every call pays for a full rendering.
engine::Vector2 Painter2D::MeasureWrapped(const std::string& text, float pixelSize, float wrapWidth, bool bold) {
    TTF_Font* font = fontPath_.empty() || text.empty() ? nullptr : Font(static_cast<int>(std::lround(pixelSize)), bold);
    if (!font) return {};
    // Size and width are rounded just as Text does for its key; change one and the other must
    // follow, or the measure will not match what is drawn.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                           static_cast<Uint32>(std::max(1, static_cast<int>(wrapWidth))));
    if (!rendered) return {};
    engine::Vector2 size{static_cast<float>(rendered->w), static_cast<float>(rendered->h)};
    SDL_FreeSurface(rendered);
    return size;
}

void Painter2D::End() {
    Flush();
    // Copied out so that the getters keep giving the last finished frame while Begin zeroes the
    // running counts.
    lastDrawCalls_ = drawCalls_;
    lastQuads_ = quads_;
    glBindVertexArray(0);
    // Texts not drawn for a while go: labels that count up make a new one every change.
    // Their room in the atlas comes back when it is repacked.
    for (auto it = texts_.begin(); it != texts_.end();) {
        // A label last drawn in frame 100 goes at the end of frame 221, where the difference first
        // exceeds 120. Labels of this frame have a difference of 0 and stay.
        if (frame_ - it->second.lastFrame > 120) {
            if (it->second.texture) glDeleteTextures(1, &it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void Painter2D::Flush() {
    // Makes repeated calls free, as when Repack flushes with nothing queued.
    if (vertices_.empty()) return;
    // Must come before the index upload below, which goes to whichever index buffer the bound
    // vertex array holds.
    glBindVertexArray(vao_);
    const size_t quads = vertices_.size() / 4;
    // The indices depend only on the quad count, so the buffer is refilled just when it is too
    // short. Doubling keeps that rare: 10 quads make room for 256, and 300 later make room for
    // 600.
    if (quads > indexQuads_) {
        // Two triangles a quad, split along the same diagonal as ever: (0,0)-(1,1).
        indexQuads_ = std::max<size_t>(256, quads * 2);
        std::vector<GLuint> indices;
        indices.reserve(indexQuads_ * 6);
        // Quad 1 gets 4, 5, 6 and 4, 6, 7, which relies on Quad pushing its corners in order
        // around the rect.
        for (GLuint q = 0; q < indexQuads_; ++q)
            for (GLuint corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + corner);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                     GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    // Runs are drawn in the order they were queued, which keeps later quads on top across program
    // changes.
    for (const Run& run : runs_) {
        glUseProgram(run.icons ? iconProgram_ : program_);
        // A run of shapes alone has texture 0 and gets the atlas, which its shapes do not sample.
        glBindTexture(GL_TEXTURE_2D, run.texture ? run.texture : atlas_);
        // The last argument is a byte offset into the index buffer: a run whose first quad is 3
        // starts at 3 * 6 * 4 = 72.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.count * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(run.first * 6 * sizeof(GLuint)));
        ++drawCalls_;
    }
    quads_ += static_cast<int>(quads);
    // Emptied together, because each run's first quad counts from the start of vertices_.
    vertices_.clear();
    runs_.clear();
}

// --- helpers

void Painter2D::Quad(const Rect& rect, Color color, Shape shape, Color detail, float fill, GLuint texture,
                     const float* tex) {
    // One run as long as the quads agree on the texture (a shape samples none, so it joins any
    // run) and on the program. A plain quad draws the same in the icons' program: a small one
    // rides along there, a big one starts a plain run, where its pixels cost less.
    const size_t quad = vertices_.size() / 4;
    const bool icons = shape != Shape::Panel && shape != Shape::Bar && shape != Shape::Text;
    const bool big = rect.width * rect.height > kRideAlongPixels;
    // Say a 300 x 200 panel opens a plain run. A 32 x 32 icon then needs an icon run, an 80 x 20
    // label (1600 pixels) rides along in it, and another 300 x 200 panel (60000) opens a plain run
    // again: three draws. A run without a texture takes on that of the first label to join it.
    if (runs_.empty() || (texture && runs_.back().texture && runs_.back().texture != texture) ||
        (icons && !runs_.back().icons) || (!icons && big && runs_.back().icons))
        runs_.push_back({texture, icons, quad, 0});
    else if (texture)
        runs_.back().texture = texture;
    ++runs_.back().count;
    Vertex v{};
    v.rect[0] = rect.x;
    v.rect[1] = rect.y;
    v.rect[2] = rect.width;
    v.rect[3] = rect.height;
    v.color[0] = color.r;
    v.color[1] = color.g;
    v.color[2] = color.b;
    v.color[3] = color.a;
    v.detail[0] = detail.r;
    v.detail[1] = detail.g;
    v.detail[2] = detail.b;
    v.detail[3] = detail.a;
    if (tex) std::copy_n(tex, 4, v.tex);
    // The shader compares this number with its chain, so the values of Shape and the numbers there
    // must change together. It adds 0.5 before cutting to an int, so float error cannot pick a
    // neighbour.
    v.params[0] = static_cast<float>(static_cast<int>(shape));
    // A full quad gets 1.01, so interpolation slightly past 1 at the right edge discards no
    // pixels. A fill of 0.5 stays exact and cuts at the middle.
    v.params[1] = std::clamp(fill, 0.0f, 1.0f) + (fill >= 1 ? 0.01f : 0.0f);
    // Four copies that differ only in the corner, anticlockwise from the bottom left, the order
    // the index pattern expects.
    for (auto [cx, cy] : {std::pair{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}}) {
        v.corner[0] = cx;
        v.corner[1] = cy;
        vertices_.push_back(v);
    }
}

TTF_Font* Painter2D::Font(int pixelSize, bool bold) {
    // Sizes outside 4 to 400 share the font at the nearer limit.
    pixelSize = std::clamp(pixelSize, 4, 400);
    auto key = std::make_pair(pixelSize, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont((bold ? boldPath_ : fontPath_).c_str(), pixelSize);
    // A font that failed to open is stored as null too, so the file is not tried again on every
    // label until Shutdown clears the cache.
    fonts_[key] = font;
    return font;
}

// Finds the label, or renders it, reduces it to coverage and gives it room: in the atlas, in the
// atlas after a repack, or else in a texture of its own. Null means the font or the rendering
// failed; nothing is stored then, so the next call tries again.
const Painter2D::TextTexture* Painter2D::TextureFor(const TextKey& key) {
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        // Marks the label as in use, which keeps End from dropping it and puts it ahead in a
        // repack.
        it->second.lastFrame = frame_;
        return &it->second;
    }
    TTF_Font* font = Font(key.pixelSize, key.bold);
    if (!font) return nullptr;
    // Rendered in white because only the alpha is kept; the colour comes from the quad.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), SDL_Color{255, 255, 255, 255},
                                                           static_cast<Uint32>(key.wrap));
    if (!rendered) return nullptr;
    ++rendered_;
    // Fixes the pixel layout so that alpha is the top 8 bits of each 32-bit value, as the shift
    // below expects.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!argb) return nullptr;
    // The glyphs' coverage is the alpha channel: one byte a pixel.
    TextTexture t;
    t.width = argb->w;
    t.height = argb->h;
    t.lastFrame = frame_;
    t.coverage.resize(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h));
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // Rows are found by pitch, which counts bytes and may be more than four times the width.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            t.coverage[static_cast<size_t>(y) * static_cast<size_t>(argb->w) + static_cast<size_t>(x)] =
                static_cast<uint8_t>(row[x] >> 24);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);

    // Strictly less, to leave the texel of gap that Place adds: in an atlas of 2048 a label 2047
    // wide fits and one of 2048 does not.
    const bool fits = t.width < atlasSide_ && t.height < atlasSide_;
    if (!fits || !Place(t.width, t.height, t.x, t.y)) {
        if (fits) Repack();  // which draws what is queued: only for a label that will fit
        // The second try can fail for a small label too, when the labels already cached fill the
        // atlas again after the repack. It then gets its own texture and keeps it as long as it
        // stays cached.
        if (!fits || !Place(t.width, t.height, t.x, t.y)) {
            // Bigger than the atlas: a texture of its own (the pass splits around it).
            glGenTextures(1, &t.texture);
            glBindTexture(GL_TEXTURE_2D, t.texture);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, t.width, t.height, 0, GL_RED, GL_UNSIGNED_BYTE, t.coverage.data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            // Coverage is kept only for uploading again after a repack, which skips labels with
            // their own texture.
            t.coverage.clear();
            t.coverage.shrink_to_fit();
            return &texts_.emplace(key, std::move(t)).first->second;
        }
    }
    Upload(t);
    // Stored only now, so a repack above did not see it. Map entries do not move when others are
    // added, so the address holds until this entry is erased.
    return &texts_.emplace(key, std::move(t)).first->second;
}

// With the shelf at x = 2000, y = 0 and 31 high in an atlas of 2048, a 60 x 20 label needs 61 x
// 21. As 2061 is too far, a new shelf opens at y = 31; the label goes to (0, 31) and the next one
// starts at x = 61.
bool Painter2D::Place(int w, int h, int& x, int& y) {
    // Shelves left to right, top to bottom, a texel of gap around each label.
    const int pw = w + 1, ph = h + 1;
    if (pw > atlasSide_ || ph > atlasSide_) return false;
    if (shelfX_ + pw > atlasSide_) {
        shelfY_ += shelfHeight_;
        shelfX_ = shelfHeight_ = 0;
    }
    // On failure x and y are untouched, though the shelf may have moved down. A lower label can
    // still find room there afterwards.
    if (shelfY_ + ph > atlasSide_) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += pw;
    // The open shelf is the lowest, so a taller label can still deepen it without touching
    // another.
    shelfHeight_ = std::max(shelfHeight_, ph);
    return true;
}

// Lays out all the atlas labels afresh from their kept coverage, which wins back the room of those
// End dropped without rendering any text again.
void Painter2D::Repack() {
    // The queued quads point into the atlas as it is: they draw before it changes.
    Flush();
    std::vector<std::map<TextKey, TextTexture>::iterator> kept;
    for (auto it = texts_.begin(); it != texts_.end(); ++it)
        if (!it->second.texture) kept.push_back(it);
    // The labels drawn last keep their place first; tall ones first among equals packs tighter.
    std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) {
        // The arguments are swapped to sort downwards: (frame 10, height 20), (9, 50), (10, 30)
        // become (10, 30), (10, 20), (9, 50).
        return std::tie(b->second.lastFrame, b->second.height) < std::tie(a->second.lastFrame, a->second.height);
    });
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    glBindTexture(GL_TEXTURE_2D, atlas_);
    const std::vector<uint8_t> clear(static_cast<size_t>(atlasSide_) * static_cast<size_t>(atlasSide_), 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Old glyphs are wiped first, or remains of them would show in the new gaps.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlasSide_, atlasSide_, GL_RED, GL_UNSIGNED_BYTE, clear.data());
    for (auto it : kept) {
        TextTexture& t = it->second;
        // A label with no room left is forgotten and rendered again when next asked for. Erasing
        // it leaves the other iterators in the list valid, as std::map promises.
        if (Place(t.width, t.height, t.x, t.y)) Upload(t);
        else texts_.erase(it);
    }
}

// The label must have its place from Place already, and coverage must hold exactly width * height
// bytes.
void Painter2D::Upload(const TextTexture& t) {
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, t.x, t.y, t.width, t.height, GL_RED, GL_UNSIGNED_BYTE, t.coverage.data());
}

}  // namespace desktop
