#pragma once
// What the adverts of the house network share: the interface object they are made under, where their
// pictures come from, the queue that hands their events to the frame step, and the rewarded length.

#include <functional>
#include <memory>
#include <string_view>

#include "platform/game_object.h"
#include "platform/ref.h"
#include "platform/sprite.h"
#include "services/ad_event_queue.h"

namespace velmora {

struct HouseAdContext {
  using SpriteSource = std::function<std::shared_ptr<const Sprite>(std::string_view name)>;

  Ref<GameObject> root;  // "HouseAds", holding the HouseAdPump
  SpriteSource sprites;
  std::shared_ptr<AdEventQueue> queue = std::make_shared<AdEventQueue>();
  int rewardedSeconds = 5;

  // The picture, or none with a log line naming it.
  std::shared_ptr<const Sprite> Picture(std::string_view name) const;
  // The advert's picture in the game's language: on a Japanese device the drawing named `name` + "_ja"
  // where there is one, otherwise (and everywhere else) the English drawing `name`.
  std::shared_ptr<const Sprite> PictureInLanguage(std::string_view name) const;
};

}  // namespace velmora
