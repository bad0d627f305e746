#include "services/interstitial_ad_logging.h"

#include <utility>

#include "platform/log.h"

namespace velmora {

void InterstitialAdLogging::SetInterstitial(std::unique_ptr<InterstitialAd> ad) {
  ad_ = std::move(ad);
  if (!ad_) return;
  InterstitialEvents& events = ad_->events;
  events.onReceived = [this] { OnReceived(); };
  events.onLoadFailed = [this] { OnLoadFailed(); };
  events.onShown = [this] { OnShown(); };
  events.onShowFailed = [this] { OnShowFailed(); };
  events.onDisplayRateCancel = [this] { OnDisplayRateCancel(); };
  events.onTapped = [this] { OnTapped(); };
  events.onDismissed = [this] { OnDismissed(); };
}

void InterstitialAdLogging::Start() { LoadNext(); }

void InterstitialAdLogging::OnDestroy() {
  if (ad_) ad_->Hide();
  ad_.reset();
}

void InterstitialAdLogging::LoadNext() {
  if (ad_ && enabled()) ad_->Load();
}

void InterstitialAdLogging::OnReceived() { Debug::Log("広告情報ロード完了"); }
void InterstitialAdLogging::OnLoadFailed() { Debug::Log("広告情報ロードエラー"); }
void InterstitialAdLogging::OnShown() { Debug::Log("広告表示"); }
void InterstitialAdLogging::OnDisplayRateCancel() { Debug::Log("表示率キャンセル"); }
void InterstitialAdLogging::OnTapped() { Debug::Log("広告タップ"); }

void InterstitialAdLogging::OnShowFailed() {
  Debug::Log("広告表示エラー");
  LoadNext();
}

void InterstitialAdLogging::OnDismissed() {
  Debug::Log("広告クローズ");
  LoadNext();
  if (refreshAdView) refreshAdView();
}

}  // namespace velmora
