/*
 * Draws the ads from the SDK's current state and remembers the rectangles it drew, which the
 * pointer methods then test. Hit-testing of banners and the close button therefore reflects the
 * last Draw, while whether a full-screen ad shows is asked of the SDK on each call. Coordinates
 * have y pointing up, so the top of the screen is at the height.
 */
#include "desktop/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "desktop/Painter2D.h"

#include "sdk/Simulation.h"
#include "sdk/zentara/Zentara.h"

namespace desktop {
namespace {

using engine::Color;
using engine::Rect;

// "top-center" and friends: where a box of `size` goes on a screen of w x h.
Rect Place(const std::string& position, engine::Vector2 size, float w, float h) {
    // Centre is the default on both axes. The vertical word must start the string, while left or
    // right may stand anywhere in it. A 480 x 75 box at "bottom-right" of 1920 x 1080 goes to x
    // 1440, y 0.
    float x = (w - size.x) * 0.5f, y = (h - size.y) * 0.5f;
    if (position.find("left") != std::string::npos) x = 0;
    if (position.find("right") != std::string::npos) x = w - size.x;
    if (position.rfind("top", 0) == 0) y = h - size.y;
    if (position.rfind("bottom", 0) == 0) y = 0;
    return {x, y, size.x, size.y};
}

const char* TitleOf(const std::string& slot) {
    if (slot == "rewarded") return "Rewarded video";
    if (slot == "interstitial") return "Advertisement";
    if (slot == "appopen") return "Welcome back";
    return "Advertisement";
}

}  // namespace

void AdOverlay::Draw(Painter2D& painter, int width, int height, double realTime) {
    // Cleared first so that an ad hidden since the last frame leaves no area that still takes
    // presses; a width of 0 marks a slot as absent.
    close_ = {};
    for (Rect& r : banners_) r = {};
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Banners keep their size in the UI's units (320 x 50 points at 1280 x 720), so the layout
    // leaves them the same room at every aspect.
    const float unit = std::min(w / 1920.0f, h / 1080.0f) * 1.5f;
    // The order ties three places together: index 2 gets the rectangle's size and label below, and
    // Covers names its results by the same index.
    const char* slots[] = {"banner", "banner2", "mrec"};
    for (int i = 0; i < 3; ++i) {
        zentara::ViewState view = zentara::View(slots[i]);
        if (!view.visible) continue;
        bool mrec = i == 2;
        engine::Vector2 size = mrec ? engine::Vector2{300 * unit, 250 * unit}
                                    : engine::Vector2{(view.width > 0 ? view.width : 320) * unit, 50 * unit};
        Rect r = Place(view.position.empty() ? "bottom-center" : view.position, size, w, h);
        banners_[i] = r;
        painter.Fill(r, Color::FromBytes(250, 250, 245), Shape::Bar);
        painter.Fill({r.x, r.y, r.width, 2}, Color::FromBytes(200, 200, 200), Shape::Bar);
        painter.Text(r, mrec ? "Ad  -  Medium rectangle" : "Ad  -  Banner", 16 * unit, Color::FromBytes(60, 60, 70));
    }
    std::optional<zentara::ShowingAd> ad = zentara::Showing();
    if (!ad) return;
    painter.Fill({0, 0, w, h}, Color{0.05f, 0.06f, 0.09f, 0.96f}, Shape::Bar);
    // Held at 0 in case the ad's start time is later than the time passed in.
    const float seconds = static_cast<float>(std::max(0.0, realTime - ad->shownAt));
    Rect title{0, h * 0.55f, w, h * 0.15f};
    painter.Text(title, TitleOf(ad->slot), 44 * unit, Color::white(), true);
    // A play symbol that pulses while the video runs.
    float pulse = 0.85f + 0.15f * std::sin(seconds * 4);
    // The factor swings between 0.7 and 1.0, so the side runs from 84 to 120 units, about once
    // every 1.6 seconds.
    float side = 120 * unit * pulse;
    painter.Fill({(w - side) * 0.5f, h * 0.32f, side, side}, Color::FromBytes(240, 90, 60), Shape::Play);
    std::string status;
    if (ad->slot == "rewarded") status = ad->rewarded ? "Reward earned! Close to collect." : "Watch to the end for your reward";
    else status = "Close to continue";
    painter.Text({0, h * 0.2f, w, h * 0.1f}, status, 24 * unit, Color{1, 1, 1, 0.85f});
    // The video's progress along the bottom.
    painter.Fill({0, 0, w, 6 * unit}, Color{1, 1, 1, 0.15f}, Shape::Bar);
    const sdk::Timings& timings = sdk::CurrentTimings();
    float length = ad->slot == "rewarded" ? timings.rewardAfter : timings.fullScreenLength;
    // An earned reward fills the bar at once, and a length of 0 or less counts as full, which also
    // avoids the division. Halfway through its length the bar is at 0.5.
    float shown = ad->rewarded || length <= 0 ? 1.0f : std::min(1.0f, seconds / length);
    painter.Fill({0, 0, w, 6 * unit}, Color::FromBytes(250, 200, 40), Shape::Bar, Color::clear(), shown);
    const float size = 56 * unit;
    close_ = {w - size - 16 * unit, h - size - 16 * unit, size, size};
    painter.Fill(close_, Color{1, 1, 1, 0.2f}, Shape::Circle);
    painter.Text(close_, "X", 28 * unit, Color::white(), true);
}

bool AdOverlay::Press(engine::Vector2 p) {
    // Asked before the ad is closed: afterwards the same press could count as landing on nothing
    // and go through to the game.
    std::string covered = Covers(p);
    if (zentara::Showing() && close_.Contains(p)) zentara::CloseShowingAd();
    return !covered.empty();
}

std::string AdOverlay::Covers(engine::Vector2 p) const {
    if (zentara::Showing()) return "the full-screen ad";  // nothing under it can be pressed
    const char* names[] = {"the banner ad", "the second banner ad", "the medium rectangle ad"};
    for (int i = 0; i < 3; ++i)
        if (banners_[i].width > 0 && banners_[i].Contains(p)) return names[i];  // a press on a banner stays with the ad
    return {};
}

bool AdOverlay::fullScreenShowing() const {
    return zentara::Showing().has_value();
}

}  // namespace desktop
