#pragma once
// Which banners show for what is on screen: the decision table of RefreshAdView, as a plain function of
// the screen's state so it can be checked row by row.

#include <optional>

#include "platform/game_object.h"
#include "platform/ref.h"

namespace velmora {

// The screens that decide the banners. Each dialog is none when it does not exist, else whether it is
// showing (active in the hierarchy).
struct AdScreenFacts {
  std::optional<bool> titleView;
  std::optional<bool> hintDialog;
  std::optional<bool> menuDialog;
  std::optional<bool> storyDialog;
  std::optional<bool> endingDialog;
  bool logPageShowing = false;  // the menu dialog shows its log page rather than the menu page

  // none for an empty handle, else whether the object is active in the hierarchy.
  static std::optional<bool> StateOf(const Ref<GameObject>& dialog);
};

struct BannerVisibility {
  bool header = false;
  bool footer = false;
  bool menuRectangle = false;
  bool operator==(const BannerVisibility&) const = default;
};

// The first matching row; none means "leave the banners as they are".
std::optional<BannerVisibility> DecideBannerVisibility(const AdScreenFacts& screen, bool interstitialShowing);

}  // namespace velmora
