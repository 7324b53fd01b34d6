#pragma once
// Stand-in for the second ad network SDK: its banner sizes and positions.
// (Its start, banner views, interstitials and app-open ads join it later.)

namespace kelvane {

// A banner size in density-independent pixels; a width of -1 spans the screen.
struct AdSize {
    int width = 0;
    int height = 0;
    bool adaptive = false;

    static AdSize Banner() { return {320, 50, false}; }
    static AdSize SmartBanner() { return {-1, 50, false}; }
    static AdSize Leaderboard() { return {728, 90, false}; }
    // An anchored adaptive banner for the current orientation at `width`.
    static AdSize AnchoredAdaptive(int width, bool landscape) { return {width, landscape ? 50 : 60, true}; }
    static constexpr int FullWidth = -1;

    bool operator==(const AdSize&) const = default;
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

}  // namespace kelvane
