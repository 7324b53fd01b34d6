// The 2D pass in a GL context of its own, drawn into an offscreen framebuffer and read back:
// what is asked last is on top however the quads are batched, and a label's picture follows
// its text through the glyph atlas.

#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "desktop/Gl.h"
#include "desktop/Painter2D.h"

namespace {

using engine::Color;
using engine::Rect;

constexpr int kWidth = 320, kHeight = 120;
// Small enough that a long label gets a texture of its own and a few labels fill it.
constexpr int kSmallAtlas = 128;

using Rgb = std::array<int, 3>;

class PainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        window_ = SDL_CreateWindow("painter", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        context_ = SDL_GL_CreateContext(window_);
        ASSERT_NE(context_, nullptr) << SDL_GetError();
        SDL_GL_MakeCurrent(window_, context_);
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &colour_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        std::string error;
        ASSERT_TRUE(painter_.Init(error, kSmallAtlas)) << error;
        ASSERT_TRUE(painter_.LoadFont(error)) << error;
    }
    void TearDown() override {
        painter_.Shutdown();
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        if (colour_) glDeleteRenderbuffers(1, &colour_);
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    // One frame over black; the pixels afterwards, rows from the bottom.
    void Frame(const std::function<void(desktop::Painter2D&)>& draw) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        painter_.Begin(kWidth, kHeight);
        draw(painter_);
        painter_.End();
        pixels_.assign(static_cast<size_t>(kWidth) * kHeight * 4, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    }
    Rgb At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }
    // The pixels of a rect, to compare one frame's with another's.
    std::vector<Rgb> Region(const Rect& r) const {
        std::vector<Rgb> out;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) out.push_back(At(x, y));
        return out;
    }
    int CountIn(const Rect& r, const Rgb& colour) const {
        int n = 0;
        for (const Rgb& p : Region(r)) n += p == colour ? 1 : 0;
        return n;
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    GLuint fbo_ = 0, colour_ = 0;
    desktop::Painter2D painter_;
    std::vector<uint8_t> pixels_;
};

const Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255}, kGreen{0, 255, 0};

// Shapes and labels interleave, and a label too long for the atlas has a texture of its own:
// the pass splits there, and still every quad lies over the ones asked before it.
TEST_F(PainterTest, WhatIsAskedLastIsOnTopAcrossTextureChanges) {
    const Rect left{0, 0, 200, kHeight}, right{200, 0, 120, kHeight};
    const Rect leftTop{0, 60, 200, 60}, leftBottom{0, 0, 200, 60};
    const Rect rightTop{200, 60, 120, 60}, rightBottom{200, 0, 120, 60};
    Frame([&](desktop::Painter2D& p) {
        p.Fill({0, 0, kWidth, kHeight}, Color{1, 0, 0, 1}, desktop::Shape::Bar);
        p.Text(left, "MMMMM", 30, Color::white(), true);  // wider than the atlas: a texture of its own
        p.Fill(leftBottom, Color{0, 0, 1, 1}, desktop::Shape::Bar);
        p.Text(right, "MM", 30, Color{0, 1, 0, 1}, true);  // in the atlas
        p.Fill(rightTop, Color{0, 0, 1, 1}, desktop::Shape::Bar);
    });
    EXPECT_EQ(painter_.drawCalls(), 2);
    EXPECT_EQ(painter_.quads(), 5);
    // Each label shows where nothing covers it, and nowhere where a bar was drawn after it.
    EXPECT_GT(CountIn(leftTop, kWhite), 50);
    EXPECT_EQ(CountIn(leftBottom, kBlue), 200 * 60);
    EXPECT_GT(CountIn(rightBottom, kGreen), 50);
    EXPECT_EQ(CountIn(rightTop, kBlue), 120 * 60);
    EXPECT_EQ(CountIn(right, kWhite), 0);

    // Shapes and atlas labels only: one draw call for the frame, in the same order.
    Frame([&](desktop::Painter2D& p) {
        p.Fill({0, 0, kWidth, kHeight}, Color{1, 0, 0, 1}, desktop::Shape::Bar);
        p.Text(right, "MM", 30, Color{0, 1, 0, 1}, true);
        p.Fill(rightTop, Color{0, 0, 1, 1}, desktop::Shape::Bar);
        p.Fill(leftBottom, Color{0, 0, 1, 1}, desktop::Shape::Panel);
    });
    EXPECT_EQ(painter_.drawCalls(), 1);
    EXPECT_GT(CountIn(rightBottom, kGreen), 50);
    EXPECT_EQ(CountIn(rightTop, kBlue), 120 * 60);

    // An icon between big plain quads: three runs in two programs, still in the order asked.
    Frame([&](desktop::Painter2D& p) {
        p.Fill({0, 0, kWidth, kHeight}, Color{1, 0, 0, 1}, desktop::Shape::Bar);
        p.Fill(left, Color{0, 1, 0, 1}, desktop::Shape::Circle);
        p.Fill(leftBottom, Color{0, 0, 1, 1}, desktop::Shape::Bar);
    });
    EXPECT_EQ(painter_.drawCalls(), 3);
    EXPECT_EQ(At(100, 90), kGreen);  // the circle's upper half
    EXPECT_EQ(CountIn(leftBottom, kBlue), 200 * 60);
    EXPECT_EQ(At(300, 100), kRed);
}

// A counting label renders afresh when its text changes and not while it stays; a label kept
// through the atlas filling up and being repacked still shows its own glyphs.
TEST_F(PainterTest, ALabelFollowsItsTextThroughTheAtlas) {
    const Rect box{0, 0, 120, 60};
    auto label = [&](const std::string& text) {
        Frame([&](desktop::Painter2D& p) { p.Text(box, text, 30, Color::white()); });
        return Region(box);
    };
    const std::vector<Rgb> twelve = label("12");
    const int64_t rendered = painter_.textsRendered();
    EXPECT_GT(CountIn(box, kWhite), 20);
    EXPECT_EQ(label("12"), twelve);
    EXPECT_EQ(painter_.textsRendered(), rendered);  // kept, not rendered again

    const std::vector<Rgb> thirteen = label("13");
    EXPECT_EQ(painter_.textsRendered(), rendered + 1);
    EXPECT_NE(thirteen, twelve);

    // Enough other labels in one frame to fill the small atlas more than once over.
    Frame([&](desktop::Painter2D& p) {
        for (int i = 0; i < 40; ++i) p.Text({200, 0, 120, 60}, std::to_string(1000 + i), 30, Color::white());
        p.Text(box, "13", 30, Color::white());
    });
    EXPECT_GT(painter_.drawCalls(), 1);  // the atlas was repacked mid-frame
    EXPECT_EQ(Region(box), thirteen);
    EXPECT_EQ(label("12"), twelve);
    EXPECT_EQ(label("13"), thirteen);
}

}  // namespace
