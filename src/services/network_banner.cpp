/*
 * Loads and shows the banner on start and destroys it at the end; without a view, these steps are
 * skipped.
 */
#include "services/network_banner.h"

namespace velmora {

void NetworkBanner::Start() {
  if (!view) return;
  view->LoadAd(AdRequest{});
  view->Show();
}

void NetworkBanner::OnDestroy() {
  if (view) view->Destroy();
}

void NetworkBanner::SwitchOff() {
  if (view) view->Hide();
  SetEnabled(false);
}

}  // namespace velmora
