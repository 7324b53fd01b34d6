/*
 * Turns the enabling and disabling of scene objects into show and hide calls on the ad service.
 * The service is looked up either once at creation or anew at enabling, and kept in a handle. Show
 * requests first pass `FoundAndOnline`, so without a service or a connection they do nothing and
 * are not repeated later.
 */
#include "ads/PlacementComponents.h"

namespace {

Ads_Manager* FindService() { return engine::Object::FindObjectOfType<Ads_Manager>(); }

bool FoundAndOnline(const engine::Handle<Ads_Manager>& service) { return service && service->IsOnline(); }

}  // namespace

// --- BannerAdz

void BannerAdz::OnCreate() { mediation = FindService(); }

void BannerAdz::OnEnable() {
    if (!FoundAndOnline(mediation)) return;
    mediation->ShowSmallBanner();
    mediation->ShowSmallBanner2();
}

// --- ShowBannerAds

void ShowBannerAds::OnEnable() { ShowBanner(); }

void ShowBannerAds::ShowBanner() {
    mediation = FindService();
    if (FoundAndOnline(mediation)) mediation->ShowSmallBanner();
}

// --- ShowMediumRectangle

void ShowMediumRectangle::OnCreate() { mediation = FindService(); }

void ShowMediumRectangle::OnEnable() {
    if (FoundAndOnline(mediation)) mediation->ShowMediumBanner();
}

void ShowMediumRectangle::OnDisable() {
    if (FoundAndOnline(mediation)) mediation->HideMediumBanner();
}

// --- HideMrec

void HideMrec::OnCreate() { mediation = FindService(); }

void HideMrec::OnEnable() {
    // Hiding needs only the service, so the rectangle also goes away offline.
    if (mediation) mediation->HideMediumBanner();
}

// --- Show_Kelvane_InterstitialAd

void Show_Kelvane_InterstitialAd::OnCreate() { mediation = FindService(); }

void Show_Kelvane_InterstitialAd::OnEnable() {
    if (FoundAndOnline(mediation)) mediation->ShowInterstitial();
}

// --- ShowInter

void ShowInter::OnEnable() {
    mediation = FindService();
    if (inter) LoadInter();
}

void ShowInter::OnDisable() {
    if (!Panel) return;
    Panel->SetActive(true);
    // Forgetting the panel makes later disablings stop at the test above.
    Panel.Reset();
}

void ShowInter::LoadInter() {
    // Cleared before the test, so an attempt made offline uses up the one shot too.
    inter = false;
    if (FoundAndOnline(mediation)) mediation->ShowInterstitial();
}
