// The house network behaves as a real one: its adverts appear as scene objects, its rewarded countdown
// earns the reward only when watched to the end, and every event arrives from the frame step.

#include <gtest/gtest.h>

#include "house_ads_fixture.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/text.h"
#include "services/house_banner_view.h"
#include "services/house_interstitial_ad.h"
#include "services/house_rewarded_ad.h"

namespace velmora::testing {
namespace {

// Drives the house adverts frame by frame through runner and judges them by the events they raise
// and the scene objects found under AdCanvas/HouseAds. Full-screen tests go through load, show,
// stepped time and a tap on the close button, with callbacks appending to the shared events list
// so that order is checked too. HouseRewardedTest adds one rewarded advert wired to an unlock
// counter, while the banner and interstitial tests build their own adverts on the base fixture.
// Pictures put in missingPictures before a load make it fail or fall back.
class HouseRewardedTest : public HouseAdsTest {
 protected:
  // The base fixture goes first because it provides the network that the next line uses.
  void SetUp() override {
    HouseAdsTest::SetUp();
    ad = network->CreateRewarded("unit-4");
    // The unlock rule of the hint dialog and the ending replay: reward earned, then closed.
    ad->events.onRewardEarned = [this](const AdReward&) {
      events.push_back("reward");
      rewarded = true;
    };
    ad->events.onClosed = [this] {
      events.push_back("closed");
      // The unlock is granted at closing, so a reward arriving after the close would leave the
      // count at 0. Counting instead of setting a flag makes a repeated close event show up as 2.
      if (rewarded) ++unlocks;
    };
    ad->events.onFailedToLoad = [this] { events.push_back("failed"); };
  }
  // The callbacks capture the fixture. As a member of the derived class, the advert is destroyed
  // before the base's events list that they write to.
  std::unique_ptr<RewardedAd> ad;
  bool rewarded = false;
  int unlocks = 0;
};

TEST_F(HouseRewardedTest, RewardOnlyWhenWatchedToTheEnd) {
  struct Case {
    const char* name;
    // Time between showing the advert and tapping its close button.
    float watchSeconds;
    std::vector<std::string> events;
    int unlocks;
  };
  const std::vector<Case> cases = {
      {"watched to the end", kRewardedSeconds + 0.2f, {"reward", "closed"}, 1},
      {"closed early", kRewardedSeconds - 0.5f, {"closed"}, 0},
  };
  for (const Case& c : cases) {
    // Both cases share one advert and one fixture. A rewarded flag left true by the first case
    // would make the early close count as an unlock.
    events.clear();
    rewarded = false;
    unlocks = 0;
    ad->Load();
    // No frame has been stepped yet: the loaded state is set within Load, and only the events wait
    // for a frame.
    ASSERT_TRUE(ad->IsLoaded()) << c.name;
    ad->Show();
    EXPECT_FALSE(ad->IsLoaded()) << "a shown advert must be loaded again";
    runner.StepSeconds(c.watchSeconds);
    Tap("HouseRewarded/CloseButton");
    runner.StepSeconds(kRewardedSeconds + 1.0f);  // a countdown left running would still earn the reward
    EXPECT_EQ(events, c.events) << c.name;
    EXPECT_EQ(unlocks, c.unlocks) << c.name;
    EXPECT_EQ(GameObject::Find("AdCanvas/HouseAds/HouseRewarded"), nullptr) << c.name;
  }
}

TEST_F(HouseRewardedTest, TheCountdownSaysWhatIsLeftInTheDeviceLanguage) {
  struct Case {
    const char* language;
    std::string atStart;
    std::string atEnd;
  };
  const std::vector<Case> cases = {{"Japanese", "あと 2 秒", "報酬を獲得しました"},
                                   {"English", "2 s left", "Reward earned"}};
  for (const Case& c : cases) {
    // The advert was created in SetUp, before this language was set, so its wording has to be
    // chosen at load or later.
    runner.SetLanguage(c.language);
    ad->Load();
    ad->Show();
    runner.StepFrames(1);
    const GameObject* label = GameObject::Find("AdCanvas/HouseAds/HouseRewarded/Countdown");
    ASSERT_NE(label, nullptr);
    const Text* text = label->GetComponent<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, c.atStart);
    // The same Text pointer is read again below, so the label must be updated in place and stay
    // alive until the advert is closed.
    runner.StepSeconds(kRewardedSeconds + 0.1f);
    EXPECT_EQ(text->text, c.atEnd);
    Tap("HouseRewarded/CloseButton");
    runner.StepFrames(1);
  }
}

TEST_F(HouseRewardedTest, EventsArriveFromTheFrameStepAndNotInsideTheCall) {
  // The rewarded advert uses the interstitial's picture. Marking it missing after the advert was
  // created still works because the picture is looked up at load.
  missingPictures.insert(std::string(HouseAdNetwork::kInterstitialPicture));
  LogCapture log;
  ad->Load();
  EXPECT_FALSE(ad->IsLoaded());
  // The load has already failed here, yet the callback has not run, so a caller is never
  // re-entered from its own Load.
  EXPECT_TRUE(events.empty());
  runner.StepFrames(1);
  EXPECT_EQ(events, std::vector<std::string>{"failed"});
  EXPECT_TRUE(log.Contains("brimvale9_ad_interstitial01"));

  ad->Show();  // nothing loaded: nothing shown and no event
  runner.StepFrames(2);
  EXPECT_EQ(GameObject::Find("AdCanvas/HouseAds/HouseRewarded"), nullptr);
  EXPECT_EQ(events, std::vector<std::string>{"failed"});
}

TEST_F(HouseRewardedTest, AnAdvertDroppedWhileShowingRaisesNothingLater) {
  ad->Load();
  ad->Show();
  runner.StepSeconds(kRewardedSeconds + 0.5f);
  ASSERT_EQ(events, std::vector<std::string>{"reward"});
  // Dropping the advert while it is open must remove its scene object and must not count as
  // closing, so no "closed" may follow the reward.
  ad.reset();
  runner.StepFrames(2);
  EXPECT_EQ(GameObject::Find("AdCanvas/HouseAds/HouseRewarded"), nullptr);
  EXPECT_EQ(events, std::vector<std::string>{"reward"});
}

TEST_F(HouseAdsTest, InterstitialShowsThePictureAndReportsEachStep) {
  std::unique_ptr<InterstitialAd> ad = network->CreateInterstitial("frame-1");
  InterstitialEvents& on = ad->events;
  on.onReceived = [this] { events.push_back("received"); };
  on.onLoadFailed = [this] { events.push_back("load failed"); };
  on.onShown = [this] { events.push_back("shown"); };
  on.onShowFailed = [this] { events.push_back("show failed"); };
  on.onTapped = [this] { events.push_back("tapped"); };
  on.onDismissed = [this] { events.push_back("dismissed"); };

  // Unlike the rewarded advert, which stays silent, an interstitial shown with nothing loaded
  // reports "show failed", the first entry expected below.
  ad->Show();  // before any load
  ad->Load();
  runner.StepFrames(1);
  ad->Show();
  runner.StepFrames(1);
  GameObject* picture = GameObject::Find("AdCanvas/HouseAds/HouseInterstitial/Picture");
  ASSERT_NE(picture, nullptr);
  ASSERT_NE(picture->GetComponent<Image>(), nullptr);
  EXPECT_EQ(picture->GetComponent<Image>()->spriteName(), HouseAdNetwork::kInterstitialPicture);
  // A tap on the picture reports "tapped" but leaves the advert open, so the close button is still
  // there for the next line.
  Tap("HouseInterstitial/Picture");
  Tap("HouseInterstitial/CloseButton");
  ad->Show();  // consumed by the first show
  runner.StepFrames(2);
  EXPECT_EQ(events,
            (std::vector<std::string>{"show failed", "received", "shown", "tapped", "dismissed", "show failed"}));
  EXPECT_EQ(GameObject::Find("AdCanvas/HouseAds/HouseInterstitial"), nullptr);
}

TEST_F(HouseAdsTest, BannersSitWhereTheyAreAskedAndFollowShowAndHide) {
  struct Case {
    AdSize size;
    AdPosition position;
    const char* name;
    // Expected side of the screen centre: 1 above, -1 below, 0 in the middle.
    int ySign;
    std::string_view picture;
  };
  const std::vector<Case> cases = {
      {AdSize::Banner, AdPosition::Top, "HouseBanner", 1, HouseAdNetwork::kBannerPicture},
      {AdSize::Banner, AdPosition::Bottom, "HouseBanner", -1, HouseAdNetwork::kBannerPicture},
      {AdSize::MediumRectangle, AdPosition::Center, "HouseRectangle", 0, HouseAdNetwork::kInterstitialPicture},
  };
  for (const Case& c : cases) {
    auto banner = network->CreateBanner("unit", c.size, c.position);
    auto* house = dynamic_cast<HouseBannerView*>(banner.get());
    ASSERT_NE(house, nullptr);
    // Hiding before there is anything to hide must be remembered, so that the load does not bring
    // the banner into view.
    banner->Hide();
    banner->LoadAd(AdRequest{});
    GameObject* object = house->object().Get();
    ASSERT_NE(object, nullptr) << c.name;
    EXPECT_EQ(object->name(), c.name);
    EXPECT_EQ(object->GetComponent<Image>()->spriteName(), c.picture);
    const float y = object->transform().position().y;
    // Reduces the height to a sign with a 0.1 dead zone: 3 gives 1 - 0 = 1, -3 gives 0 - 1 = -1,
    // and 0.05 gives 0.
    EXPECT_EQ((y > 0.1f) - (y < -0.1f), c.ySign) << c.name;
    EXPECT_FALSE(banner->IsShowing()) << "hidden before it loaded, so still hidden";
    banner->Show();
    EXPECT_TRUE(banner->IsShowing());
    banner->Destroy();
    banner->Show();
    EXPECT_FALSE(banner->IsShowing());
    // The scene object goes away with the frame step, after which its handle tests false. The view
    // itself is still owned by banner, so house remains valid.
    runner.StepFrames(1);
    EXPECT_FALSE(house->object()) << c.name;
  }
}

TEST_F(HouseAdsTest, EveryAdvertSpeaksTheDevicesLanguage) {
  struct Case {
    const char* language;
    bool japaneseDrawn;  // the bundle has the Japanese drawings
    std::string_view banner, fullScreen;
  };
  const std::vector<Case> cases = {
      {"Japanese", true, HouseAdNetwork::kBannerPictureJP, HouseAdNetwork::kInterstitialPictureJP},
      {"English", true, HouseAdNetwork::kBannerPicture, HouseAdNetwork::kInterstitialPicture},
      {"Japanese", false, HouseAdNetwork::kBannerPicture, HouseAdNetwork::kInterstitialPicture},  // an older bundle
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + (c.japaneseDrawn ? "" : ", no Japanese drawings"));
    runner.SetLanguage(c.language);
    // Must come before the load, since the pictures withheld by one case would otherwise carry
    // over to the next.
    missingPictures.clear();
    // Only the Japanese drawings are withheld, so the adverts must fall back to the default
    // pictures instead of failing to load.
    if (!c.japaneseDrawn)
      missingPictures = {std::string(HouseAdNetwork::kBannerPictureJP), std::string(HouseAdNetwork::kInterstitialPictureJP)};
    auto banner = network->CreateBanner("unit", AdSize::Banner, AdPosition::Top);
    banner->LoadAd(AdRequest{});
    GameObject* shown = dynamic_cast<HouseBannerView*>(banner.get())->object().Get();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetComponent<Image>()->spriteName(), c.banner);
    banner->Destroy();

    std::unique_ptr<InterstitialAd> full = network->CreateInterstitial("frame");
    full->Load();
    runner.StepFrames(1);
    full->Show();
    runner.StepFrames(1);
    GameObject* picture = GameObject::Find("AdCanvas/HouseAds/HouseInterstitial/Picture");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetComponent<Image>()->spriteName(), c.fullScreen);
    Tap("HouseInterstitial/CloseButton");
    runner.StepFrames(2);
  }
}

TEST_F(HouseAdsTest, ABannerWithoutItsPictureShowsNothing) {
  missingPictures.insert(std::string(HouseAdNetwork::kBannerPicture));
  LogCapture log;
  auto banner = network->CreateBanner("unit-1", AdSize::Banner, AdPosition::Top);
  banner->LoadAd(AdRequest{});
  // An explicit Show must not bring up a banner whose load failed, and the log names the unit
  // concerned.
  banner->Show();
  EXPECT_FALSE(banner->IsShowing());
  EXPECT_TRUE(log.Contains("unit-1 could not load"));
}

}  // namespace
}  // namespace velmora::testing
