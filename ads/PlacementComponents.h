#pragma once
// Small components that let scene data place ads: each asks the ad service to
// show or hide one format when its object is enabled or disabled. The
// service's own gates apply after the component's.

#include "ads/Ads_Manager.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

// Shows both mediation banners when enabled (service looked up once, at creation).
class BannerAdz : public engine::Component {
public:
    void OnCreate() override;
    void OnEnable() override;

private:
    engine::Handle<Ads_Manager> mediation;
};

// Shows the first mediation banner when enabled (service looked up at every enabling).
class ShowBannerAds : public engine::Component {
public:
    void OnEnable() override;
    void ShowBanner();

private:
    engine::Handle<Ads_Manager> mediation;
};

// Shows the medium rectangle while its object is enabled.
class ShowMediumRectangle : public engine::Component {
public:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Handle<Ads_Manager> mediation;
};

// Hides the medium rectangle when enabled, whatever the connectivity.
class HideMrec : public engine::Component {
public:
    void OnCreate() override;
    void OnEnable() override;

private:
    engine::Handle<Ads_Manager> mediation;
};

// Requests the mediation interstitial at every enabling.
class Show_Kelvane_InterstitialAd : public engine::Component {
public:
    void OnCreate() override;
    void OnEnable() override;

private:
    engine::Handle<Ads_Manager> mediation;
};

// A one-shot interstitial: while `inter` is set, the next enabling requests one
// and clears it. The first disabling activates `Panel`, which is then forgotten.
class ShowInter : public engine::Component {
public:
    engine::Handle<engine::Object> Panel;
    bool inter = false;

    void OnEnable() override;
    void OnDisable() override;
    void LoadInter();

private:
    engine::Handle<Ads_Manager> mediation;
};
