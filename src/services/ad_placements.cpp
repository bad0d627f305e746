/*
 * Controls which adverts are on screen: it owns three banners, for header, footer and menu
 * rectangle, and drives an interstitial component that sits on a scene object. Banner visibility
 * goes through Apply, fed by a fixed choice or by DecideBannerVisibility from the current screen
 * facts. The interstitial component gets RefreshAdView as its callback, while focus changes feed a
 * countdown that Update steps to time an interstitial. In DebugMode no banner is made and the
 * scene areas are switched off instead. Banners live until DestroyBannerViews, which the
 * destructor also calls.
 */
#include "services/ad_placements.h"

#include <utility>

#include "platform/log.h"
#include "services/interstitial_ad_logging.h"
#include "services/network_banner.h"

namespace velmora {
namespace {

void SetVisible(BannerView* banner, bool shown) {
  if (banner == nullptr) return;
  if (shown)
    banner->Show();
  else
    banner->Hide();
}

// Null both when the reference is empty and when the object has no T, so callers need only one
// check.
template <typename T>
T* ComponentOn(const Ref<GameObject>& area) {
  GameObject* object = area.Get();
  return object != nullptr ? object->GetComponent<T>() : nullptr;
}

}  // namespace

AdPlacements::AdPlacements(Config config) : config_(std::move(config)) {}

AdPlacements::~AdPlacements() { DestroyBannerViews(); }

// Settings handed in through the config win over the shared ones.
const Settings& AdPlacements::CurrentSettings() const {
  return config_.settings != nullptr ? *config_.settings : Settings::Current();
}

AdScreenFacts AdPlacements::Screen() const { return config_.screen ? config_.screen() : AdScreenFacts{}; }

AdRequest AdPlacements::NewRequest() const { return AdRequest{CurrentSettings().adTestDeviceIds}; }

void AdPlacements::SwitchOffMenuAreaBanner() {
  if (auto* banner = ComponentOn<NetworkBanner>(config_.MenuAdArea)) banner->SwitchOff();
}

void AdPlacements::DeactivateAreas() {
  for (const Ref<GameObject>* area : {&config_.HeaderAdArea, &config_.FooterAdArea, &config_.MenuAdArea})
    if (GameObject* object = area->Get()) object->SetActive(false);
}

void AdPlacements::AttachInterstitial() {
  GameObject* area = config_.InterAdArea.Get();
  if (area == nullptr) {
    Debug::LogWarning("AdPlacements: no interstitial area; no interstitial will show");
    return;
  }
  auto* component = area->GetComponent<NetworkInterstitialWithEvents>();
  if (component == nullptr) component = area->AddComponent<NetworkInterstitialWithEvents>();
  std::weak_ptr<int> alive = alive_;
  // The component sits on a scene object and may outlive this one; once alive_ has expired the
  // callback does nothing instead of using a dead this.
  component->refreshAdView = [this, alive] {
    if (!alive.expired()) RefreshAdView();
  };
  // An interstitial already set is kept, so attaching again does not replace it.
  if (config_.network != nullptr && component->interstitial() == nullptr)
    component->SetInterstitial(config_.network->CreateInterstitial(CurrentSettings().adInterstitialFrameId));
  if (config_.DebugMode || config_.adTestMode) component->SetEnabled(false);
  interstitial_ = component;
}

void AdPlacements::CreateBannerViews() {
  SwitchOffMenuAreaBanner();
  if (config_.DebugMode) {
    DeactivateAreas();
    return;
  }
  if (config_.network == nullptr) {
    Debug::LogWarning("AdPlacements: no advert network; no banner is made");
    return;
  }
  const Settings& settings = CurrentSettings();
  // Each banner is made only when missing, so a repeated call keeps the banners it has and just
  // loads them again.
  if (!bannerView1_)
    bannerView1_ = config_.network->CreateBanner(settings.adHeaderBannerUnitId, AdSize::Banner, AdPosition::Top);
  if (!bannerView2_)
    bannerView2_ = config_.network->CreateBanner(settings.adFooterBannerUnitId, AdSize::Banner, AdPosition::Bottom);
  if (!rectBannerView_)
    rectBannerView_ = config_.network->CreateBanner(settings.adMenuRectangleUnitId, AdSize::MediumRectangle,
                                                    AdPosition::Center);
  for (BannerView* banner : {bannerView1_.get(), bannerView2_.get(), rectBannerView_.get()})
    if (banner != nullptr) banner->LoadAd(NewRequest());
  // Starts with the header alone; a later RefreshAdView chooses anew from the screen facts.
  Apply(BannerVisibility{true, false, false});
}

void AdPlacements::Apply(const BannerVisibility& visibility) {
  SetVisible(bannerView1_.get(), visibility.header);
  SetVisible(bannerView2_.get(), visibility.footer);
  SetVisible(rectBannerView_.get(), visibility.menuRectangle);
}

bool AdPlacements::InterstitialShowing() const {
  const NetworkInterstitialWithEvents* component = interstitial_.Get();
  return component != nullptr && component->adDisplay;
}

void AdPlacements::RefreshAdView() {
  if (auto* banner = ComponentOn<NetworkBanner>(config_.MenuAdArea)) banner->SetEnabled(false);
  if (config_.DebugMode) {
    DeactivateAreas();
    return;
  }
  // No decision leaves the banners as they are, unlike a decision of three false values, which
  // hides them all.
  if (const std::optional<BannerVisibility> visibility = DecideBannerVisibility(Screen(), InterstitialShowing()))
    Apply(*visibility);
}

void AdPlacements::CloseAllAdView() {
  if (auto* banner = ComponentOn<NetworkBanner>(config_.MenuAdArea)) banner->SetEnabled(false);
  if (config_.DebugMode) {
    DeactivateAreas();
    return;
  }
  Apply(BannerVisibility{false, false, false});
}

void AdPlacements::DestroyBannerViews() {
  for (const Ref<GameObject>* area : {&config_.HeaderAdArea, &config_.FooterAdArea, &config_.MenuAdArea})
    if (auto* banner = ComponentOn<NetworkBanner>(*area)) banner->SwitchOff();
  if (auto* logging = ComponentOn<InterstitialAdLogging>(config_.InterAdArea)) logging->SetEnabled(false);
  // Goes through pointers because the members themselves must be emptied; after that a second call
  // finds nothing to destroy, and CreateBannerViews can make new banners.
  for (std::unique_ptr<BannerView>* banner : {&bannerView1_, &bannerView2_, &rectBannerView_}) {
    if (!*banner) continue;
    (*banner)->Hide();
    (*banner)->Destroy();
    banner->reset();
  }
}

void AdPlacements::ShowInterstitial() {
  if (NetworkInterstitialWithEvents* component = interstitial_.Get()) component->ShowAndRefreshAdView();
}

void AdPlacements::OnApplicationFocus(bool hasFocus, std::chrono::system_clock::time_point now) {
  const bool allowed = InterstitialCountdown::ReturnAllowed(now, CurrentSettings().returnInterstitialNotBefore);
  countdown.OnApplicationFocus(hasFocus, allowed, static_cast<bool>(config_.InterAdArea));
}

void AdPlacements::Update(float deltaTime) {
  // A true from Step is not remembered here: if a dialog is open on that frame, nothing shows
  // until Step returns true again.
  if (!countdown.Step(deltaTime)) return;
  const AdScreenFacts screen = Screen();
  // These are optionals, so this asks whether each view is known, not whether it is showing: title
  // false, hint false and story empty gives no interstitial, while three false values give one.
  const bool allExist = screen.titleView && screen.hintDialog && screen.storyDialog;
  const bool noneShowing = !screen.titleView.value_or(false) && !screen.hintDialog.value_or(false) &&
                           !screen.storyDialog.value_or(false);
  if (allExist && noneShowing) ShowInterstitial();
}

}  // namespace velmora
