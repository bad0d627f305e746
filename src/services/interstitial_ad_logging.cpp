/*
 * Logs each interstitial event and, once a show has failed or the advert was dismissed, asks for
 * the next load. A failed load is only logged, so it does not start another attempt here.
 */
#include "services/interstitial_ad_logging.h"

#include "platform/log.h"

namespace velmora {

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
