// Where the adverts show: the banner table row by row, the placements on the house network through the
// game's screens, and the interstitial one second after the player comes back.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "house_ads_fixture.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "services/ad_placements.h"
#include "services/house_interstitial_ad.h"
#include "services/interstitial_ad_logging.h"
#include "services/network_banner.h"

namespace velmora::testing {
namespace {

using std::chrono::sys_days;
using namespace std::chrono_literals;

// Each row pairs the screen facts and the interstitial flag with the expected decision, and
// several rows are built to match two rules so that their order is tested. With the title view
// shown, an interstitial or the ending dialog still hides everything, while the title wins over
// the hint dialog. A result of nullopt means no decision, which is not the same as hiding.
TEST(BannerVisibilityTest, FirstMatchingRowDecides) {
  // A dialog has three states: active, inactive, and not there at all. The last one is what makes
  // the play rows undecidable.
  const std::optional<bool> shown = true, hidden = false, none = std::nullopt;
  const BannerVisibility allHidden{false, false, false};
  struct Case {
    const char* row;
    AdScreenFacts screen;  // title, hint, menu, story, ending, log page
    bool interstitial;
    // The flags run header, footer, menu rectangle, the same order Showing() returns. An empty
    // value expects the function to decline to decide.
    std::optional<BannerVisibility> expected;
  };
  // The hint row with a missing story dialog expects a decision, because the hint rule matches
  // before the absent dialog matters. The play rule needs the dialogs to exist: without the story
  // dialog or the title view it yields nullopt. The log-page mark counts only while the menu is
  // shown.
  const std::vector<Case> cases = {
      {"interstitial over the title view", {shown, hidden, hidden, hidden, hidden, false}, true, allHidden},
      {"story dialog, no interstitial", {hidden, hidden, hidden, shown, hidden, false}, false, allHidden},
      {"ending dialog over the title view", {shown, hidden, hidden, hidden, shown, false}, false, allHidden},
      {"title view", {shown, hidden, hidden, hidden, hidden, false}, false, BannerVisibility{true, false, false}},
      {"title view before the hint dialog", {shown, shown, hidden, hidden, hidden, false}, false,
       BannerVisibility{true, false, false}},
      {"hint dialog", {hidden, shown, hidden, hidden, hidden, false}, false, BannerVisibility{false, true, false}},
      {"menu, log page", {hidden, hidden, shown, hidden, hidden, true}, false, allHidden},
      {"menu, menu page", {hidden, hidden, shown, hidden, hidden, false}, false, BannerVisibility{false, false, true}},
      {"play, every dialog exists", {hidden, hidden, hidden, hidden, hidden, false}, false,
       BannerVisibility{true, true, false}},
      {"play, a stale log-page mark without the menu", {hidden, hidden, hidden, hidden, hidden, true}, false,
       BannerVisibility{true, true, false}},
      {"play, no story dialog", {hidden, hidden, hidden, none, hidden, false}, false, std::nullopt},
      {"play, no title view", {none, hidden, hidden, hidden, hidden, false}, false, std::nullopt},
      {"hint dialog while the story dialog is missing", {hidden, shown, hidden, none, hidden, false}, false,
       BannerVisibility{false, true, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(DecideBannerVisibility(c.screen, c.interstitial), c.expected) << c.row;
}

// The game's screens and advert areas as plain objects; the placements read them through `screen`.
class AdPlacementsTest : public HouseAdsTest {
 protected:
  // The base runs first because it creates the canvas and the network that Make() passes on. The
  // scene starts on the title view: that dialog stays active and the other four are switched off.
  void SetUp() override {
    HouseAdsTest::SetUp();
    // The day itself still counts as too early: the case at 23 hours on this day expects no
    // countdown.
    settings.returnInterstitialNotBefore = {std::chrono::year{2019}, std::chrono::August, std::chrono::day{21}};
    GameObject* ui = GameObject::Create("UI");
    // The loop goes through the addresses of the fields so that it can fill them. All five objects
    // share one name, so only these pointers tell them apart.
    for (GameObject** dialog : {&title, &hint, &menu, &story, &ending}) *dialog = GameObject::Create("Dialog", ui);
    for (GameObject* dialog : {hint, menu, story, ending}) dialog->SetActive(false);
    headerArea = GameObject::Create("AdArea1", ui);
    footerArea = GameObject::Create("AdArea2", ui);
    // This area hangs under the menu, which starts inactive. A component on it therefore needs the
    // menu opened before it can start, as the scene banner test does.
    menuArea = GameObject::Create("RectAdArea", menu);
    interArea = GameObject::Create("InterAdArea", ui);
  }
  // The placements hold a raw pointer to the network, so they must go before the base releases it.
  void TearDown() override {
    placements.reset();
    HouseAdsTest::TearDown();
  }

  // Builds the placements from whatever the fixture holds at this moment, so missing pictures and
  // scene banners must be set up before the call. A second call replaces the earlier placements.
  AdPlacements& Make(bool debugMode = false, bool adTestMode = false) {
    AdPlacements::Config config;
    config.DebugMode = debugMode;
    config.adTestMode = adTestMode;
    config.HeaderAdArea = headerArea;
    config.FooterAdArea = footerArea;
    config.MenuAdArea = menuArea;
    config.InterAdArea = interArea;
    config.network = network.get();
    config.settings = &settings;
    // The dialogs are captured as Ref copies, so a destroyed dialog can be reported as missing
    // even after the test clears its own pointer. The log-page mark is read through the fixture on
    // each call, so a test can flip it between two refreshes.
    config.screen = [this, dialogs = std::vector<Ref<GameObject>>{title, hint, menu, story, ending}] {
      return AdScreenFacts{AdScreenFacts::StateOf(dialogs[0]), AdScreenFacts::StateOf(dialogs[1]),
                           AdScreenFacts::StateOf(dialogs[2]), AdScreenFacts::StateOf(dialogs[3]),
                           AdScreenFacts::StateOf(dialogs[4]), logPage};
    };
    placements = std::make_unique<AdPlacements>(std::move(config));
    // The interstitial is attached before the frame below, because that frame is what starts it
    // and triggers its first load.
    placements->AttachInterstitial();
    placements->CreateBannerViews();
    runner.StepFrames(1);  // the interstitial placement starts and loads
    return *placements;
  }
  // header, footer, menu rectangle
  std::vector<bool> Showing() const {
    // The three views are dereferenced without a check, so this must not be called in debug mode
    // or after DestroyBannerViews(), when the accessors return null.
    return {placements->bannerView1()->IsShowing(), placements->bannerView2()->IsShowing(),
            placements->rectBannerView()->IsShowing()};
  }
  // Frames of the game manager's step, with the placements' countdown in it.
  void PlayFrames(int frames) {
    // The countdown is advanced by hand with a fixed sixtieth of a second before each engine
    // frame. Sixty calls make one second, so 55 frames stay below it and 65 go past it.
    for (int i = 0; i < frames; ++i) {
      placements->Update(1.0f / 60.0f);
      runner.StepFrames(1);
    }
  }
  GameObject* DialogNamed(std::string_view name) const {
    // Any name other than title or hint yields the story dialog, so callers must pass one of the
    // three names and handle null themselves.
    return name == "title" ? title : name == "hint" ? hint : story;
  }
  // Looks for the advert's object in the scene, which makes it independent of what the placements
  // report through InterstitialShowing().
  bool InterstitialOnScreen() const { return GameObject::Find("AdCanvas/HouseAds/HouseInterstitial") != nullptr; }

  // Make() hands out the address of this object, so it has to outlive the placements.
  Settings settings;
  GameObject *title = nullptr, *hint = nullptr, *menu = nullptr, *story = nullptr, *ending = nullptr;
  GameObject *headerArea = nullptr, *footerArea = nullptr, *menuArea = nullptr, *interArea = nullptr;
  // Stands for the menu being on its log page; the tests set it directly and then refresh.
  bool logPage = false;
  std::unique_ptr<AdPlacements> placements;
  // Far later than the day SetUp() writes into the settings, so the date never holds back the
  // interstitial in tests that use it.
  const std::chrono::system_clock::time_point afterTheDay = sys_days{std::chrono::year{2026} / 12 / 23} + 10h;
};

// Switching a dialog does not move the banners by itself. Each step changes the scene first and
// then calls the placements, and the expected flags follow from the first matching row.
TEST_F(AdPlacementsTest, BannersFollowTheScreens) {
  AdPlacements& ads = Make();
  EXPECT_EQ(Showing(), (std::vector<bool>{true, false, false})) << "the title view shows at start";

  title->SetActive(false);
  ads.RefreshAdView();
  EXPECT_EQ(Showing(), (std::vector<bool>{true, true, false})) << "play";

  menu->SetActive(true);
  ads.RefreshAdView();
  EXPECT_EQ(Showing(), (std::vector<bool>{false, false, true})) << "menu page";
  logPage = true;
  ads.RefreshAdView();
  EXPECT_EQ(Showing(), (std::vector<bool>{false, false, false})) << "log page";
  logPage = false;
  ads.RefreshAdView();
  EXPECT_EQ(Showing(), (std::vector<bool>{false, false, true})) << "back to the menu page";
  // No refresh follows, so the menu rectangle is still up when CloseAllAdView() is called and the
  // call has something to hide.
  menu->SetActive(false);

  story->SetActive(true);
  ads.CloseAllAdView();
  EXPECT_EQ(Showing(), (std::vector<bool>{false, false, false}));
  story->SetActive(false);
  ads.RefreshAdView();
  EXPECT_EQ(Showing(), (std::vector<bool>{true, true, false})) << "a story closes";

  // The frame step lets the destruction finish, and the fixture's pointer is cleared because it
  // would otherwise dangle. From here on the story state is missing for the rest of the test.
  GameObject::Destroy(story);
  story = nullptr;
  runner.StepFrames(1);
  hint->SetActive(true);
  ads.RefreshAdView();
  EXPECT_EQ(Showing(), (std::vector<bool>{false, true, false})) << "the hint row needs no other dialog";
  // With all remaining dialogs closed this would be play, which shows header and footer. The
  // missing story dialog prevents that decision, so the hint dialog's state of footer only stays
  // in place.
  hint->SetActive(false);
  ads.RefreshAdView();
  EXPECT_EQ(Showing(), (std::vector<bool>{false, true, false})) << "a missing dialog leaves the banners as they are";

  // The accessors return null at once, but the scene objects are looked up only after a frame,
  // when their removal is done.
  ads.DestroyBannerViews();
  EXPECT_EQ(ads.bannerView1(), nullptr);
  runner.StepFrames(1);
  EXPECT_EQ(GameObject::Find("AdCanvas/HouseAds/HouseBanner"), nullptr);
}

// Covers a banner that was placed in the scene itself and would compete with the rectangle the
// placements create on the same area.
TEST_F(AdPlacementsTest, ASceneBannerOnTheMenuAreaIsSwitchedOff) {
  auto* sceneBanner = menuArea->AddComponent<NetworkBanner>();
  sceneBanner->view = network->CreateBanner("frame", AdSize::MediumRectangle, AdPosition::Center);
  // The component keeps ownership of the view; this pointer only observes it after the component
  // is disabled.
  BannerView* view = sceneBanner->view.get();
  menu->SetActive(true);
  runner.StepFrames(1);
  ASSERT_TRUE(view->IsShowing()) << "a scene banner shows itself when it starts";
  // The menu is closed again before Make(), so the title view row applies and the banner has to go
  // off without the menu row being involved.
  menu->SetActive(false);
  AdPlacements& ads = Make();
  EXPECT_FALSE(view->IsShowing());
  EXPECT_FALSE(sceneBanner->enabled());
  // Enabled again by hand to show that every refresh must switch it off, not just the creation of
  // the views.
  sceneBanner->SetEnabled(true);
  ads.RefreshAdView();
  EXPECT_FALSE(sceneBanner->enabled());
}

TEST_F(AdPlacementsTest, DebugModeMakesNoAdvertAndOnlyDeactivatesTheAreas) {
  AdPlacements& ads = Make(/*debugMode=*/true);
  EXPECT_EQ(ads.bannerView1(), nullptr);
  EXPECT_EQ(ads.bannerView2(), nullptr);
  EXPECT_EQ(ads.rectBannerView(), nullptr);
  // Both calls are run through member pointers. The areas are switched on before each one, so the
  // second call cannot pass on the work of the first.
  for (auto call : {&AdPlacements::RefreshAdView, &AdPlacements::CloseAllAdView}) {
    for (GameObject* area : {headerArea, footerArea, menuArea}) area->SetActive(true);
    (ads.*call)();
    // The area's own flag is checked because the menu area sits under an inactive menu and would
    // count as inactive in the hierarchy anyway.
    for (GameObject* area : {headerArea, footerArea, menuArea}) EXPECT_FALSE(area->activeSelf());
  }
  // The title view would hold back the interstitial on its own, so it is closed to leave debug
  // mode as the only reason.
  title->SetActive(false);
  ads.OnApplicationFocus(true, afterTheDay);
  // 70 frames are about 1.17 seconds, enough for a countdown to have run out.
  PlayFrames(70);
  EXPECT_FALSE(InterstitialOnScreen());
  EXPECT_EQ(GameObject::Find("AdCanvas/HouseAds/HouseBanner"), nullptr);
}

// Two separate conditions are tested. Focus and date decide whether the countdown starts; a title,
// hint or story dialog lets it run but keeps the advert from appearing at its end.
TEST_F(AdPlacementsTest, InterstitialOneSecondAfterComingBack) {
  struct Case {
    const char* name;
    bool hasFocus;
    std::chrono::system_clock::time_point now;
    const char* showing;  // a dialog on screen at the time: "title", "hint", "story" or none
    bool countdownStarts;
    bool shown;
  };
  const auto onTheDay = sys_days{std::chrono::year{2019} / 8 / 21} + 23h;
  const std::vector<Case> cases = {
      {"back to play", true, afterTheDay, nullptr, true, true},
      {"focus lost", false, afterTheDay, nullptr, false, false},
      {"not after the fixed day", true, onTheDay, nullptr, false, false},
      {"title view showing", true, afterTheDay, "title", true, false},
      {"hint dialog showing", true, afterTheDay, "hint", true, false},
      {"story dialog showing", true, afterTheDay, "story", true, false},
  };
  for (const Case& c : cases) {
    // The framework has already run SetUp() once, so the scene is cleared and built again to keep
    // dialogs and adverts of one case out of the next.
    Engine::Reset();  // a fresh scene for each case
    SetUp();
    AdPlacements& ads = Make();
    title->SetActive(false);
    // This comes after the title is closed, so the title case opens it again and the other cases
    // have just their own dialog on screen.
    if (c.showing != nullptr) DialogNamed(c.showing)->SetActive(true);
    ads.RefreshAdView();
    ads.OnApplicationFocus(c.hasFocus, c.now);
    EXPECT_EQ(ads.countdown.running(), c.countdownStarts) << c.name;
    // 55 frames are about 0.92 seconds and the ten that follow bring the total to about 1.08, so
    // the two checks sit on either side of the one-second mark.
    PlayFrames(55);  // under a second
    EXPECT_FALSE(InterstitialOnScreen()) << c.name;
    PlayFrames(10);
    EXPECT_EQ(InterstitialOnScreen(), c.shown) << c.name;
    EXPECT_EQ(ads.InterstitialShowing(), c.shown) << c.name;
    // The countdown must end even when a dialog kept the advert away, so a later return to the
    // game can start a new one.
    EXPECT_FALSE(ads.countdown.running()) << c.name << ": back to idle";
    if (c.shown) {
      EXPECT_EQ(Showing(), (std::vector<bool>{false, false, false})) << "the interstitial hides the banners";
      Tap("HouseInterstitial/CloseButton");
      // The dismissal is reported from the frame step, so the banners are checked only after one
      // frame.
      runner.StepFrames(1);
      EXPECT_FALSE(ads.InterstitialShowing());
      EXPECT_EQ(Showing(), (std::vector<bool>{true, true, false})) << "dismissed: the banners come back";
      ads.ShowInterstitial();  // the next one was loaded on dismissal
      runner.StepFrames(1);
      EXPECT_TRUE(InterstitialOnScreen());
      Tap("HouseInterstitial/CloseButton");
    }
    // Releases the placements and the network before the next reset of the engine. The framework's
    // own call after the loop then finds both pointers already empty.
    TearDown();
  }
}

TEST_F(AdPlacementsTest, AFailedShowBringsTheBannersBack) {
  // This has to precede Make(), whose frame step already performs the first load.
  missingPictures.insert(std::string(HouseAdNetwork::kInterstitialPicture));
  AdPlacements& ads = Make();
  title->SetActive(false);
  ads.RefreshAdView();
  // Nothing was loaded, so the show fails, and the failure arrives with the next frame. The
  // placements must then drop the showing state and restore the play banners, header and footer.
  ads.ShowInterstitial();
  runner.StepFrames(1);
  EXPECT_FALSE(InterstitialOnScreen());
  EXPECT_FALSE(ads.InterstitialShowing());
  EXPECT_EQ(Showing(), (std::vector<bool>{true, true, false}));
}

// In this mode the interstitial component still exists but is disabled, unlike debug mode, where
// the banner views are absent as well.
TEST_F(AdPlacementsTest, AdvertTestModeSwitchesTheInterstitialOff) {
  AdPlacements& ads = Make(/*debugMode=*/false, /*adTestMode=*/true);
  title->SetActive(false);
  const NetworkInterstitialWithEvents* component = ads.interstitial();
  ASSERT_NE(component, nullptr);
  EXPECT_FALSE(component != nullptr && component->enabled());
  ads.OnApplicationFocus(true, afterTheDay);
  PlayFrames(70);
  // The countdown route has just been tried; this direct call checks that the disabled component
  // also refuses a show without it.
  ads.ShowInterstitial();
  runner.StepFrames(1);
  EXPECT_FALSE(InterstitialOnScreen());
  // The title was closed without a refresh, so the header from the start state is still the one
  // showing.
  EXPECT_EQ(Showing(), (std::vector<bool>{true, false, false})) << "banners still work";
}

}  // namespace
}  // namespace velmora::testing

namespace velmora::testing {
namespace {

// An interstitial whose events the test raises by hand.
class ScriptedInterstitial final : public InterstitialAd {
 public:
  // The counter belongs to the test and is held by reference, so it stays readable after the
  // advert itself has been moved into the component.
  explicit ScriptedInterstitial(int& loads) : loads_(loads) {}
  void Load() override { ++loads_; }
  void Show() override {}
  void Hide() override {}

 private:
  int& loads_;
};

TEST(InterstitialAdLoggingTest, OneLinePerEventAndANewLoadAfterShowFailedAndDismissed) {
  HeadlessRunner runner;
  int loads = 0;
  auto* logging = GameObject::Create("InterAdArea")->AddComponent<InterstitialAdLogging>();
  auto ad = std::make_unique<ScriptedInterstitial>(loads);
  // Taken before the move. Moving the unique pointer leaves the advert at the same address, so the
  // test can go on raising its events while the component owns it.
  InterstitialEvents* events = &ad->events;
  logging->SetInterstitial(std::move(ad));
  runner.StepFrames(1);
  ASSERT_EQ(loads, 1) << "the first advert loads when the placement starts";
  struct Case {
    // A pointer to a member selects which handler the row raises, so one loop covers all seven
    // events.
    std::function<void()> InterstitialEvents::*event;
    const char* line;
    // The total since the start, not the loads of this row, so the rows depend on their order: one
    // load from the start, a second after the failed show, a third after the dismissal. A failed
    // load does not trigger another.
    int loadsAfter;
  };
  const std::vector<Case> cases = {
      {&InterstitialEvents::onReceived, "広告情報ロード完了", 1},
      {&InterstitialEvents::onLoadFailed, "広告情報ロードエラー", 1},
      {&InterstitialEvents::onShown, "広告表示", 1},
      {&InterstitialEvents::onShowFailed, "広告表示エラー", 2},
      {&InterstitialEvents::onDisplayRateCancel, "表示率キャンセル", 2},
      {&InterstitialEvents::onTapped, "広告タップ", 2},
      {&InterstitialEvents::onDismissed, "広告クローズ", 3},
  };
  for (const Case& c : cases) {
    // A new capture for each event means the expected line must come from this event and not from
    // an earlier one.
    LogCapture log;
    (events->*c.event)();
    EXPECT_TRUE(log.HasLine(c.line)) << c.line;
    EXPECT_EQ(loads, c.loadsAfter) << c.line;
  }
}

}  // namespace
}  // namespace velmora::testing
