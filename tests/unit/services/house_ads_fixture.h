#pragma once
// The house advert network on the headless engine: an interface canvas, pictures made on the spot (or
// left out to see a failed load), and a record of the events the adverts raise.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "backends/headless/headless_runner.h"
#include "platform/canvas.h"
#include "platform/event_system.h"
#include "platform/game_object.h"
#include "platform/interface_components.h"
#include "platform/sprite.h"
#include "services/house_ad_network.h"

namespace velmora::testing {

// The first bytes of a PNG of the given size: all a sprite record reads.
inline std::string PngOfSize(std::uint32_t width, std::uint32_t height) {
  std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (std::uint32_t v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((v >> shift) & 0xFF));
  return bytes;
}

class HouseAdsTest : public ::testing::Test {
 protected:
  static constexpr int kRewardedSeconds = 2;

  void SetUp() override {
    InstallInterfaceHooks();
    EventSystem::Reset();
    canvas = GameObject::Create("AdCanvas");
    canvas->AddComponent<Canvas>()->sortOrder = 10;
    network = std::make_unique<HouseAdNetwork>(Ref<GameObject>(canvas), kRewardedSeconds,
                                               [this](std::string_view name) -> std::shared_ptr<const Sprite> {
                                                 if (missingPictures.count(std::string(name)) != 0) return nullptr;
                                                 return MakeSprite(std::string(name), PngOfSize(64, 64));
                                               });
  }
  void TearDown() override {
    network.reset();
    EventSystem::Reset();
  }

  void Tap(const std::string& path) { ASSERT_TRUE(runner.TapObject("AdCanvas/HouseAds/" + path)) << path; }

  HeadlessRunner runner;
  GameObject* canvas = nullptr;
  std::set<std::string> missingPictures;
  std::unique_ptr<HouseAdNetwork> network;
  std::vector<std::string> events;
};

}  // namespace velmora::testing
