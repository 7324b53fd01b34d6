#include "desktop/Painter2D.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

namespace desktop {
namespace {

using engine::Color;
using engine::Rect;

const char* kVertexShader = R"(
layout(location = 0) in vec2 aCorner;
uniform vec4 uRect;
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vSize;
void main() {
    vUv = aCorner;
    vSize = uRect.zw;
    vec2 p = uRect.xy + aCorner * uRect.zw;
    gl_Position = vec4(p / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Each shape is a distance field in units of the rect's shorter side, centred on the rect.
const char* kFragmentShader = R"(
precision mediump float;
in vec2 vUv;
in vec2 vSize;
uniform int uShape;
uniform vec4 uColor;
uniform vec4 uDetail;
uniform float uFill;
uniform sampler2D uTex;
out vec4 fragColor;

float box(vec2 p, vec2 b) { vec2 d = abs(p) - b; return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0); }
float circle(vec2 p, float r) { return length(p) - r; }
float edge(vec2 p, vec2 a, vec2 n) { return dot(p - a, normalize(n)); }

void main() {
    if (vUv.x > uFill) discard;
    if (uShape == 1) {
        float a = texture(uTex, vec2(vUv.x, 1.0 - vUv.y)).r;
        fragColor = vec4(uColor.rgb, uColor.a * a);
        return;
    }
    float unit = min(vSize.x, vSize.y);
    vec2 px = (vUv - 0.5) * vSize;
    vec2 p = px / unit;
    float d = 0.0;
    float detail = 0.0;  // 1 where the detail colour shows
    if (uShape == 0) {  // panel: rounded corners and a slightly darker rim
        vec2 halfSize = vSize * 0.5;
        float r = min(10.0, min(halfSize.x, halfSize.y));
        float dp = box(px, halfSize - r) - r;
        d = dp / unit;
        detail = smoothstep(-3.0, -1.5, dp) * 0.6;
    } else if (uShape == 2) {
        d = circle(p, 0.45);
    } else if (uShape == 3) {  // coin: a disc with a rim
        d = circle(p, 0.45);
        detail = smoothstep(0.02, 0.0, abs(length(p) - 0.33) - 0.03);
    } else if (uShape == 4) {
        d = (abs(p.x) * 1.25 + abs(p.y)) / 1.6 - 0.28;
    } else if (uShape == 5) {  // play: a triangle pointing right
        d = max(-0.3 - p.x, max(edge(p, vec2(0.4, 0.0), vec2(0.4, 0.7)), edge(p, vec2(0.4, 0.0), vec2(0.4, -0.7))));
    } else if (uShape == 6) {  // star
        float a = atan(p.y, p.x) + 1.5708;
        float r = 0.3 + 0.15 * cos(5.0 * a);
        d = (length(p) - r) * 0.6;
    } else if (uShape == 7) {  // heart: two lobes over a square turned on its corner
        vec2 q = vec2(abs(p.x), p.y);
        vec2 r = mat2(0.707, -0.707, 0.707, 0.707) * (p - vec2(0.0, -0.03));
        d = min(circle(q - vec2(0.15, 0.1), 0.2), box(r, vec2(0.2)));
    } else if (uShape == 8) {  // seed: an oval, tilted
        vec2 q = mat2(0.8, 0.6, -0.6, 0.8) * p;
        d = (length(vec2(q.x * 1.7, q.y)) - 0.4) / 1.7;
        detail = smoothstep(0.02, 0.0, abs(q.x) - 0.015) * step(abs(q.y), 0.3) * 0.7;
    } else if (uShape == 9) {  // plus
        d = min(box(p, vec2(0.4, 0.11)), box(p, vec2(0.11, 0.4)));
    } else if (uShape == 10) {  // ring
        d = abs(length(p) - 0.42) - 0.04;
    } else if (uShape == 11) {  // face: a round head with two eyes
        d = circle(p, 0.45);
        float eyes = min(circle(p - vec2(0.15, 0.08), 0.07), circle(p - vec2(-0.15, 0.08), 0.07));
        detail = smoothstep(0.02, 0.0, eyes);
    } else if (uShape == 12) {  // lock: a body under a shackle, with a keyhole
        float body = box(p - vec2(0.0, -0.12), vec2(0.3, 0.22));
        float shackle = max(abs(length(p - vec2(0.0, 0.1)) - 0.19) - 0.05, 0.1 - p.y);
        d = min(body, shackle);
        detail = smoothstep(0.02, 0.0, circle(p - vec2(0.0, -0.1), 0.06));
    } else if (uShape == 13) {  // leaf: two circles crossed, on the diagonal
        vec2 q = mat2(0.707, 0.707, -0.707, 0.707) * p;
        d = max(circle(q - vec2(0.0, 0.28), 0.5), circle(q + vec2(0.0, 0.28), 0.5));
        detail = smoothstep(0.02, 0.0, abs(q.x) - 0.015) * step(abs(q.y), 0.35) * 0.7;
    } else if (uShape == 14) {  // bar: the whole rect, square corners
        d = -1.0;
    } else {  // carrot: a triangle pointing down
        d = max(p.y - 0.4, max(edge(p, vec2(0.0, -0.45), vec2(-0.9, -0.3)), edge(p, vec2(0.0, -0.45), vec2(0.9, -0.3))));
    }
    float aa = 1.0 / unit;
    float cover = 1.0 - smoothstep(-aa, aa, d);
    vec4 color = mix(uColor, vec4(uDetail.rgb, uColor.a), detail * step(0.001, uDetail.a));
    fragColor = vec4(color.rgb, color.a * cover);
}
)";

// DejaVu Sans from fonts-dejavu-core; GARDEN_FONT_DIR may point elsewhere.
std::string FindFont(const char* file) {
    std::vector<std::filesystem::path> folders;
    if (const char* dir = std::getenv("GARDEN_FONT_DIR")) folders.emplace_back(dir);
    folders.emplace_back("/usr/share/fonts/truetype/dejavu");
    folders.emplace_back("/usr/share/fonts/dejavu");
    for (const auto& folder : folders) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(folder / file, ec)) return (folder / file).string();
    }
    return {};
}

}  // namespace

bool Painter2D::Init(std::string& error) {
    program_ = BuildProgram(kVertexShader, kFragmentShader, error);
    if (!program_) return false;
    uRect_ = glGetUniformLocation(program_, "uRect");
    uScreen_ = glGetUniformLocation(program_, "uScreen");
    uShape_ = glGetUniformLocation(program_, "uShape");
    uColor_ = glGetUniformLocation(program_, "uColor");
    uDetail_ = glGetUniformLocation(program_, "uDetail");
    uFill_ = glGetUniformLocation(program_, "uFill");
    uTex_ = glGetUniformLocation(program_, "uTex");
    const float corners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    return true;
}

bool Painter2D::LoadFont(std::string& error) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("text disabled: SDL_ttf did not start: ") + TTF_GetError();
        return false;
    }
    fontPath_ = FindFont("DejaVuSans.ttf");
    boldPath_ = FindFont("DejaVuSans-Bold.ttf");
    if (boldPath_.empty()) boldPath_ = fontPath_;
    if (fontPath_.empty()) {
        error = "text disabled: no DejaVuSans.ttf in /usr/share/fonts/truetype/dejavu (package fonts-dejavu-core)";
        return false;
    }
    return true;
}

void Painter2D::Shutdown() {
    for (auto& [key, t] : texts_) glDeleteTextures(1, &t.texture);
    texts_.clear();
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    fonts_.clear();
    if (TTF_WasInit()) TTF_Quit();
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
    vbo_ = vao_ = program_ = 0;
    fontPath_.clear();
}

// --- one frame

void Painter2D::Begin(int width, int height) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    ++frame_;
    Restore();
}

void Painter2D::Restore() {
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform2f(uScreen_, static_cast<float>(width_), static_cast<float>(height_));
    glUniform1i(uTex_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
}

void Painter2D::Fill(const Rect& rect, Color color, Shape shape, Color detail, float fill) {
    if (color.a <= 0.001f || rect.width <= 0 || rect.height <= 0 || fill <= 0) return;
    Quad(rect, color, shape, detail, fill);
}

void Painter2D::Text(const Rect& rect, const std::string& text, float pixelSize, Color color, bool bold) {
    if (text.empty() || color.a <= 0.001f || pixelSize < 1 || fontPath_.empty()) return;
    TextKey key{text, static_cast<int>(std::lround(pixelSize)), std::max(1, static_cast<int>(rect.width)), bold};
    const TextTexture* t = TextureFor(key);
    if (!t) return;
    Rect at{std::round(rect.x + (rect.width - static_cast<float>(t->width)) * 0.5f),
            std::round(rect.y + (rect.height - static_cast<float>(t->height)) * 0.5f), static_cast<float>(t->width),
            static_cast<float>(t->height)};
    glBindTexture(GL_TEXTURE_2D, t->texture);
    Quad(at, color, Shape::Text, Color::clear(), 1);
}

engine::Vector2 Painter2D::Measure(const std::string& text, float pixelSize, bool bold) {
    TTF_Font* font = fontPath_.empty() ? nullptr : Font(static_cast<int>(std::lround(pixelSize)), bold);
    int w = 0, h = 0;
    if (font && !text.empty()) TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

engine::Vector2 Painter2D::MeasureWrapped(const std::string& text, float pixelSize, float wrapWidth, bool bold) {
    TTF_Font* font = fontPath_.empty() || text.empty() ? nullptr : Font(static_cast<int>(std::lround(pixelSize)), bold);
    if (!font) return {};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                           static_cast<Uint32>(std::max(1, static_cast<int>(wrapWidth))));
    if (!rendered) return {};
    engine::Vector2 size{static_cast<float>(rendered->w), static_cast<float>(rendered->h)};
    SDL_FreeSurface(rendered);
    return size;
}

void Painter2D::End() {
    glBindVertexArray(0);
    // Texts not drawn for a while go: labels that count up make a new texture every change.
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastFrame > 120) {
            glDeleteTextures(1, &it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

// --- helpers

void Painter2D::Quad(const Rect& rect, Color color, Shape shape, Color detail, float fill) {
    glUniform4f(uRect_, rect.x, rect.y, rect.width, rect.height);
    glUniform1i(uShape_, static_cast<int>(shape));
    glUniform4f(uColor_, color.r, color.g, color.b, color.a);
    glUniform4f(uDetail_, detail.r, detail.g, detail.b, detail.a);
    glUniform1f(uFill_, std::clamp(fill, 0.0f, 1.0f) + (fill >= 1 ? 0.01f : 0.0f));
    glDrawArrays(GL_TRIANGLES, 0, 6);
}

TTF_Font* Painter2D::Font(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 4, 400);
    auto key = std::make_pair(pixelSize, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont((bold ? boldPath_ : fontPath_).c_str(), pixelSize);
    fonts_[key] = font;
    return font;
}

const Painter2D::TextTexture* Painter2D::TextureFor(const TextKey& key) {
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.lastFrame = frame_;
        return &it->second;
    }
    TTF_Font* font = Font(key.pixelSize, key.bold);
    if (!font) return nullptr;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), SDL_Color{255, 255, 255, 255},
                                                           static_cast<Uint32>(key.wrap));
    if (!rendered) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!argb) return nullptr;
    // The glyphs' coverage is the alpha channel: one byte a pixel.
    std::vector<uint8_t> coverage(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h));
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            coverage[static_cast<size_t>(y) * static_cast<size_t>(argb->w) + static_cast<size_t>(x)] =
                static_cast<uint8_t>(row[x] >> 24);
    }
    SDL_UnlockSurface(argb);
    TextTexture t;
    t.width = argb->w;
    t.height = argb->h;
    t.lastFrame = frame_;
    SDL_FreeSurface(argb);
    glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, t.width, t.height, 0, GL_RED, GL_UNSIGNED_BYTE, coverage.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return &texts_.emplace(key, t).first->second;
}

}  // namespace desktop
