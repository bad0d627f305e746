#pragma once
// The advert networks as the game sees them: banners (create with unit id, size and position, load with a
// request, show, hide, destroy), interstitials (load, show, hide and seven events) and rewarded adverts
// (load, is-loaded, show and three events). A network delivers every event on the main thread, from the
// frame step; a network whose SDK reports on another thread hands its events over with AdEventQueue.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velmora {

enum class AdSize { Banner, MediumRectangle };
enum class AdPosition { Top, Bottom, Center };

// A fresh request for each load; test devices get test adverts.
struct AdRequest {
  std::vector<std::string> testDeviceIds;
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Removes the banner from the screen for good; the other calls do nothing afterwards.
  virtual void Destroy() = 0;
  // Shown and loaded, so on screen.
  virtual bool IsShowing() const = 0;
};

struct InterstitialEvents {
  std::function<void()> onReceived;
  std::function<void()> onLoadFailed;
  std::function<void()> onShown;
  std::function<void()> onShowFailed;
  std::function<void()> onDisplayRateCancel;
  std::function<void()> onTapped;
  std::function<void()> onDismissed;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void Load() = 0;
  // Shows the loaded advert; without one, reports "show failed".
  virtual void Show() = 0;
  virtual void Hide() = 0;
  InterstitialEvents events;
};

struct AdReward {
  std::string type;
  double amount = 0.0;
};

struct RewardedEvents {
  std::function<void(const AdReward&)> onRewardEarned;
  std::function<void()> onClosed;
  std::function<void()> onFailedToLoad;
};

class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  virtual void Load() = 0;
  virtual bool IsLoaded() const = 0;
  // Shows the loaded advert once; a shown advert must be loaded again before the next show.
  virtual void Show() = 0;
  RewardedEvents events;
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  virtual std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) = 0;
  virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& frameId) = 0;
  virtual std::unique_ptr<RewardedAd> CreateRewarded(const std::string& unitId) = 0;
};

}  // namespace velmora
