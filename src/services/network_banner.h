#pragma once
// NetworkBanner: a banner placement that may sit on an advert area of the scene and shows its banner when it
// starts. The game switches the one on the menu area off (SwitchOff) whenever it sets the adverts.

#include <memory>

#include "platform/component.h"
#include "services/advert_network.h"

namespace velmora {

class NetworkBanner : public Component {
 public:
  // The banner it shows; without one it shows nothing.
  std::unique_ptr<BannerView> view;

  void Start() override;
  void OnDestroy() override;
  // Hides the banner and disables the component.
  void SwitchOff();
};

}  // namespace velmora
