#pragma once
// The ads of the mediation SDK's stand-in, drawn over the game: banners and
// the medium rectangle where they are placed while visible, and a full-screen
// ad (interstitial, rewarded video, app-open) over everything while it shows.
// A full-screen ad takes every press: its close button ends it (a rewarded
// video closed before it earned pays nothing); a rewarded video that ran to
// the end says so, and closes as the SDK decides or by the button.

#include <string>

#include "engine/math/Vector2.h"
#include "engine/ui/Rect.h"

namespace desktop {

class Painter2D;

class AdOverlay {
public:
    // --- drawing (screen pixels)
    void Draw(Painter2D& painter, int width, int height, double realTime);

    // --- pointer
    // True when the press belongs to an ad (then the game does not see it).
    bool Press(engine::Vector2 p);
    // What of the ads a press at `p` would land on ("the full-screen ad", "the banner"...), or empty.
    std::string Covers(engine::Vector2 p) const;
    bool fullScreenShowing() const;

    // Where the close button of the full-screen ad is (last drawn).
    engine::Rect closeButton() const { return close_; }

private:
    engine::Rect close_;
    engine::Rect banners_[3];  // banner, banner2, mrec as last drawn (empty when hidden)
};

}  // namespace desktop
