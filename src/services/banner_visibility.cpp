/*
 * Turns the state of the screens into one set of banner flags. Rows are tried from the top and the
 * first match wins, so a running interstitial or a story or ending dialog hides everything,
 * whatever else is showing.
 */
#include "services/banner_visibility.h"

namespace velmora {

std::optional<bool> AdScreenFacts::StateOf(const Ref<GameObject>& dialog) {
  const GameObject* object = dialog.Get();
  if (object == nullptr) return std::nullopt;
  return object->activeInHierarchy();
}

std::optional<BannerVisibility> DecideBannerVisibility(const AdScreenFacts& screen, bool interstitialShowing) {
  auto showing = [](const std::optional<bool>& dialog) { return dialog.value_or(false); };
  if (interstitialShowing || showing(screen.storyDialog) || showing(screen.endingDialog))
    return BannerVisibility{false, false, false};
  if (showing(screen.titleView)) return BannerVisibility{true, false, false};
  if (showing(screen.hintDialog)) return BannerVisibility{false, true, false};
  if (showing(screen.menuDialog)) return BannerVisibility{false, false, !screen.logPageShowing};
  // These test whether each optional holds a value, not the bool inside. All five present and none
  // showing gives header and footer; one missing dialog gives nullopt.
  const bool allExist = screen.titleView && screen.hintDialog && screen.menuDialog && screen.storyDialog &&
                        screen.endingDialog;
  if (allExist) return BannerVisibility{true, true, false};
  return std::nullopt;
}

}  // namespace velmora
