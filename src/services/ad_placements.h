#pragma once
// AdPlacements: the game's advert placements, owned by whoever owns the game manager's advert calls (the
// game controller's hooks). It creates the header and footer banners and the menu rectangle, sets their
// visibility from what is on screen (RefreshAdView), hides them (CloseAllAdView), runs the interstitial
// that shows one second after the player comes back, and tears everything down with the game scene.
// DebugMode turns every advert off; the advert test switch turns the interstitial off.
// The game facts it needs come through `screen`, asked afresh at every decision.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "data/define.h"
#include "platform/game_object.h"
#include "platform/ref.h"
#include "services/advert_network.h"
#include "services/banner_visibility.h"
#include "services/interstitial_countdown.h"
#include "services/network_interstitial_with_events.h"
#include "services/settings.h"

namespace velmora {

class AdPlacements {
 public:
  struct Config {
    bool DebugMode = false;
    bool adTestMode = Define::adTestMode;
    // "UI/AdArea1", "UI/AdArea2", the menu dialog's "RectAdArea" and "DialogCanvas/InterAdArea".
    Ref<GameObject> HeaderAdArea, FooterAdArea, MenuAdArea, InterAdArea;
    std::function<AdScreenFacts()> screen;
    // Not owned; must outlive the placements. None: no banner and no interstitial is made.
    AdNetwork* network = nullptr;
    // Unit ids, test devices and the return-advert day; the current settings when not given.
    const Settings* settings = nullptr;
  };

  explicit AdPlacements(Config config);
  ~AdPlacements();
  AdPlacements(const AdPlacements&) = delete;
  AdPlacements& operator=(const AdPlacements&) = delete;

  // At the game manager's creation: puts the interstitial placement on the interstitial area (finding or
  // adding its component) and switches it off in DebugMode or advert-test mode.
  void AttachInterstitial();
  // At the game manager's start: creates and loads the three banners (none in DebugMode) with the title
  // view's visibility.
  void CreateBannerViews();
  void RefreshAdView();
  void CloseAllAdView();
  // At the game manager's destruction.
  void DestroyBannerViews();

  // The interstitial: shows it now when its placement exists (adDisplay set, banners refreshed).
  void ShowInterstitial();
  // The background manager's focus step; `now` decides whether the return advert is allowed today.
  void OnApplicationFocus(bool hasFocus, std::chrono::system_clock::time_point now = std::chrono::system_clock::now());
  // The game manager's frame step: runs the countdown and, when it is due and the title view, hint and
  // story dialogs all exist and none is showing, shows the interstitial.
  void Update(float deltaTime);

  bool InterstitialShowing() const;
  NetworkInterstitialWithEvents* interstitial() const { return interstitial_.Get(); }
  BannerView* bannerView1() const { return bannerView1_.get(); }
  BannerView* bannerView2() const { return bannerView2_.get(); }
  BannerView* rectBannerView() const { return rectBannerView_.get(); }
  InterstitialCountdown countdown;

 private:
  const Settings& CurrentSettings() const;
  AdScreenFacts Screen() const;
  AdRequest NewRequest() const;
  void SwitchOffMenuAreaBanner();
  void DeactivateAreas();
  void Apply(const BannerVisibility& visibility);

  Config config_;
  std::unique_ptr<BannerView> bannerView1_, bannerView2_, rectBannerView_;
  Ref<NetworkInterstitialWithEvents> interstitial_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace velmora
