#pragma once
// Enumerations of the ad service, shared with every caller.

// Memory gate of the second ad network: it may load and show ads only with `Ads`.
enum class AdType { NoAds = 0, Ads = 1 };

// Load state of the second network's banner and interstitial.
enum class AdLoadingStatus { NotLoaded = 0, Loading = 1, Loaded = 2, NoInventory = 3 };

// Chosen size of the second network's banner.
enum class BannerSize { Small = 0, Smart = 1, LeaderBoard = 2, Adaptive = 3 };

// Chosen position of the second network's banner.
enum class BannerPos { Top = 0, TopLeft = 1, TopRight = 2, Bottom = 3, BottomLeft = 4, BottomRight = 5 };
