/*
 * Runs the real Game scene on the headless runner, taps its buttons and checks which views show,
 * what their labels say and what gets stored. GameControllerScene installs the advert factory and
 * the scene provider in SetUp, so both are in place when OpenScene loads the scene; EnterPlay goes
 * on from there through the story and the arrival messages. The adverts the controller creates are
 * noted in the shared record ads_, through which a test decides whether they fill and when the
 * reward and close events fire. Ending replays and the review prompt advance one stored counter,
 * so a test that needs an advert or the review dialog has to mind its value.
 */
#include "screens/game_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "input/input_components.h"
#include "persistence/preference_keys.h"
#include "platform/button.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/event_system.h"
#include "platform/image.h"
#include "platform/interface_components.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/scene_manager.h"
#include "platform/scroll_rect.h"
#include "screens/screens_components.h"
#include "screens/select_hint_controller.h"
#include "services/outside_services.h"
#include "services/settings.h"
#include "tests/unit/game/game_scene_fixture.h"

namespace velmora {
namespace {

using ZB2::AssetBundleManager;
namespace fs = std::filesystem;

// A rewarded advert whose readiness and events the test decides.
class ScriptedRewarded final : public RewardedAd {
 public:
  explicit ScriptedRewarded(bool fills) : fills_(fills) {}
  // Readiness changes at once, with no loaded event; an advert made with fills false stays unready
  // however often it is loaded.
  void Load() override {
    ++loads;
    loaded_ = fills_;
  }
  bool IsLoaded() const override { return loaded_; }
  // Showing uses the advert up, so it is unready until the next Load.
  void Show() override {
    ++shows;
    loaded_ = false;
  }
  // Plays the viewer's part. The reward comes before the close, and closing early sends the close
  // alone. It does not ask whether the advert was shown, so a test can also send a reward that no
  // replay is waiting for.
  void Watch(bool toTheEnd) {
    if (toTheEnd && events.onRewardEarned) events.onRewardEarned(AdReward{"coins", 1.0});
    if (events.onClosed) events.onClosed();
  }
  int loads = 0;
  int shows = 0;

 private:
  bool fills_;
  bool loaded_ = false;
};

// Does nothing and reports itself hidden, so banners stay out of these tests.
class QuietBanner final : public BannerView {
 public:
  void LoadAd(const AdRequest&) override {}
  void Show() override {}
  void Hide() override {}
  void Destroy() override {}
  bool IsShowing() const override { return false; }
};

// Interstitials likewise do nothing when loaded, shown or hidden.
class QuietInterstitial final : public InterstitialAd {
 public:
  void Load() override {}
  void Show() override {}
  void Hide() override {}
};

// Records every rewarded advert it makes; the first is the second network's video, later ones the third's.
struct ScriptedNetwork final : AdNetwork {
  // Kept apart from the network because the factory hands the network over to its caller; the
  // fixture holds this part and can still reach the adverts.
  struct Shared {
    // Borrowed pointers in order of creation. Whoever called CreateRewarded owns the adverts, so
    // an entry is good only as long as that owner keeps its advert.
    std::vector<ScriptedRewarded*> rewarded;
    // Both flags are read when an advert is created, so set them before OpenScene to affect the
    // adverts the scene makes.
    bool videoFills = true;
    bool advertFills = true;
  };
  explicit ScriptedNetwork(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
  std::unique_ptr<BannerView> CreateBanner(const std::string&, AdSize, AdPosition) override {
    return std::make_unique<QuietBanner>();
  }
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string&) override {
    return std::make_unique<QuietInterstitial>();
  }
  std::unique_ptr<RewardedAd> CreateRewarded(const std::string&) override {
    // The check comes before the push below: an empty list means this is the first advert, which
    // takes videoFills; later ones take advertFills.
    const bool fills = shared_->rewarded.empty() ? shared_->videoFills : shared_->advertFills;
    auto ad = std::make_unique<ScriptedRewarded>(fills);
    shared_->rewarded.push_back(ad.get());
    return ad;
  }
  std::shared_ptr<Shared> shared_;
};

// The real "Game" scene file over the fixture content, with scripted adverts.
class GameControllerScene : public test::GameScene {
 protected:
  // The order matters: the base fixture prepares folders, bundles and runner, then components are
  // registered, and the scene provider comes last. No scene is loaded here, which leaves a test
  // free to set preferences, language or advert flags first.
  void SetUp() override {
    GameScene::SetUp();
    Debug::SetEchoEnabled(false);
    RegisterInputComponents();
    RegisterScreensComponents();
    InstallInterfaceHooks();
    EventSystem::Reset();
    AddTitlePictures();
    // The lambda holds its own share of the record, so each network it makes reports to the same
    // ads_ that the test reads.
    GameController::SetAdNetworkFactory([ads = ads_](Ref<GameObject>) { return std::make_unique<ScriptedNetwork>(ads); });
    SceneManager::SetSceneProvider([](std::string_view name) -> std::optional<nlohmann::json> {
      // Names other than "Game" are answered with nothing. The scene comes from the source tree
      // and not from a fixture, so an edit to Game.json is tested directly.
      if (name != "Game") return std::nullopt;
      return nlohmann::json::parse(test::ReadFile(fs::path(VELMORA_SOURCE_DIR) / "content/scenes/Game.json"));
    });
  }

  // The scene goes first, then the singletons, so that the next test does not meet an instance
  // left by this one. The base fixture is taken down last, and the log echo turned off in SetUp is
  // turned on again.
  void TearDown() override {
    SceneManager::Reset();
    EventSystem::Reset();
    GameController::SetAdNetworkFactory(nullptr);
    GameController::ResetInstance();
    GameManager::ResetInstance();
    RoomManager::ResetInstance();
    BackgroundManager::ResetInstance();
    InputGestureManager::ResetInstance();
    Debug::SetEchoEnabled(true);
    GameScene::TearDown();
  }

  // The fixture's sprite bundle again, with stand-ins for the title and curtain pictures.
  void AddTitlePictures() {
    auto entries = test::FolderEntries(test::GameFixtures() / "pictures");
    // One item picture's bytes serve for the five added names; the tests look at sprite names and
    // pivots, not at pixels.
    const std::string picture = test::ReadFile(test::GameFixtures() / "pictures" / "brimvale9_item001.png");
    for (const char* name : {"brimvale9_bg_top", "brimvale9_bg_top_en", "brimvale9_curtain01", "brimvale9_curtain02",
                             "brimvale9_ad_interstitial01"})
      entries.emplace_back(std::string(name) + ".png", picture);
    // The loaded bundle is let go before its file is replaced, then loaded anew; otherwise the
    // added names would not be found. The new file also repeats the fixture's own pictures, since
    // it replaces the old one entirely.
    AssetBundleManager::Unload(false, {"ab_brimvale9_sprite"});
    test::PackBundle(root_ / "data" / "Android" / "ab_brimvale9_sprite", entries);
    ASSERT_NE(AssetBundleManager::LoadLocalAssetBundle("ab_brimvale9_sprite"), nullptr);
  }

  // The single frame lets the scene's components start. EXPECT stands here because ASSERT cannot
  // be used in a function that returns a value. The controller is dereferenced unchecked, so the
  // scene must have created it.
  GameController& OpenScene() {
    opened_ = SceneManager::LoadSceneNow("Game");
    EXPECT_TRUE(opened_);
    runner_->StepFrames(1);
    return *GameController::Instance();
  }

  // Arrival messages go page by page with taps on the room; the move buttons return after the last.
  void ReadAllMessages() {
    // Five pages are the limit, so a message area that never closes fails the assertion below
    // instead of hanging the test. If no message is shown, the loop does nothing.
    for (int page = 0; page < 5 && ShownAt("UI/FooterArea/MessageArea"); ++page) {
      TapRoom();
      runner_->StepSeconds(0.5f);
    }
    ASSERT_FALSE(ShownAt("UI/FooterArea/MessageArea"));
  }

  // New game, the opening story and the first arrival messages: the player stands in the first room.
  void EnterPlay() {
    // A failed ASSERT in here ends just this helper and marks the test failed; the calling test
    // still goes on with its next line.
    OpenScene();
    runner_->StepSeconds(1.0f);
    ASSERT_TRUE(runner_->TapObject("TopView/Canvas/StartButton"));
    runner_->StepSeconds(1.5f);
    // Taps both finish a line and turn a page, so their number depends on the story; 30 taps at
    // 0.5 s each bound the wait to 15 s.
    for (int tap = 0; tap < 30 && ShownAt("WindowCanvas/PopupDialogStory"); ++tap) {
      TapRoom();
      runner_->StepSeconds(0.5f);
    }
    ASSERT_FALSE(ShownAt("WindowCanvas/PopupDialogStory"));
    ReadAllMessages();
  }
  // The rows a list content holds, in order.
  static std::vector<GameObject*> RowsAt(std::string_view contentPath) {
    // Rows already marked for destruction can still be among the children and are left out, so the
    // size matches the data. A missing content gives an empty list.
    std::vector<GameObject*> rows;
    if (GameObject* content = At(contentPath))
      for (const auto& child : content->children())
        if (!child->isDestroying()) rows.push_back(child.get());
    return rows;
  }
  // The text of a part of one row (rows share their names, so a scene path would find the first row).
  static std::string RowText(GameObject* row, std::string_view part) {
    // A missing row, part or text component yields a message naming the part, so a failed
    // comparison says what was not there.
    GameObject* object = row != nullptr ? row->FindPath(part) : nullptr;
    Text* text = object != nullptr ? object->GetComponent<Text>() : nullptr;
    return text != nullptr ? text->text : "<no text at " + std::string(part) + ">";
  }
  // Invokes the handler directly, without a pointer or a hit test. That suits buttons inside rows
  // with equal names, but it does not prove that the button can be reached; TapObject is the call
  // for that.
  static void Click(GameObject* object) {
    ASSERT_NE(object, nullptr);
    Button* button = object->GetComponent<Button>();
    ASSERT_NE(button, nullptr) << object->path();
    button->onClick.Invoke();
  }

  static GameObject* At(std::string_view path) { return GameController::FindInScene(path); }
  // At() also finds hidden objects, so the test is for the whole chain of parents being active. A
  // path that names nothing counts as not shown too, so check the spelling of a path used with
  // EXPECT_FALSE.
  static bool ShownAt(std::string_view path) {
    GameObject* object = At(path);
    return object != nullptr && object->activeInHierarchy();
  }
  static std::string TextAt(std::string_view path) {
    GameObject* object = At(path);
    Text* text = object != nullptr ? object->GetComponent<Text>() : nullptr;
    return text != nullptr ? text->text : "<no text at " + std::string(path) + ">";
  }
  // The default of -1 tells a counter that was never stored from a stored 0.
  int StoredCount() const { return Preferences::Current().GetInt(PreferenceKeys::KEY_FOR_AD_COUNT_FOR_WATCH_ENDING, -1); }
  // Needs at least one advert in the record, so call it after OpenScene.
  ScriptedRewarded& Video() const { return *ads_->rewarded.front(); }
  // Changes its target whenever another advert is created; keep a reference where the earlier one
  // is still wanted.
  ScriptedRewarded& LatestAdvert() const { return *ads_->rewarded.back(); }

  // Built with the fixture object, before SetUp copies it into the factory.
  std::shared_ptr<ScriptedNetwork::Shared> ads_ = std::make_shared<ScriptedNetwork::Shared>();
  bool opened_ = false;
};

struct LanguageCase {
  const char* language;
  const char* titlePicture;
  const char* reviewLabel;
  const char* yesLabel;
};

class GameSceneLanguage : public GameControllerScene, public ::testing::WithParamInterface<LanguageCase> {};

// Language and log capture come before OpenScene: the title picture is chosen while the scene is
// built, and messages about missing paths or pictures are logged then as well.
TEST_P(GameSceneLanguage, BuildsWithEveryPathAndPicture) {
  runner_->SetLanguage(GetParam().language);
  LogCapture log;
  GameController& controller = OpenScene();
  // These two phrases are how a broken path or an unplaced picture shows up in the log; other log
  // lines are allowed.
  for (const LogLine& line : log.Lines()) {
    EXPECT_EQ(line.text.find("not found"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("was not placed"), std::string::npos) << line.text;
  }
  GameManager* gm = controller.gameManager5.Get();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->gameObject(), At("ClassKeeper"));
  EXPECT_TRUE(ShownAt("ClassKeeper"));
  EXPECT_EQ(RoomManager::Instance()->BaseRoom.Get(), At("Rooms"));
  // The game manager reaches the controller through this hook, so it must be set and must return
  // this very instance.
  EXPECT_TRUE(gm->controllerHooks && gm->controllerHooks() == &controller);

  Image* title = At("TopView/Canvas/BackgroundImage")->GetComponent<Image>();
  ASSERT_TRUE(title->sprite);
  EXPECT_EQ(title->sprite->name, GetParam().titlePicture);
  // The title picture hangs from its lower left corner, the curtains from the middle of their
  // width; a changed pivot would shift them on screen.
  EXPECT_FLOAT_EQ(title->sprite->pivot.x, 0.0f);
  EXPECT_FLOAT_EQ(title->sprite->pivot.y, 0.0f);
  for (const char* curtain : {"Curtain/Curt1", "Curtain/Curt2"}) {
    const auto& sprite = At(curtain)->GetComponent<Image>()->sprite;
    ASSERT_TRUE(sprite) << curtain;
    EXPECT_FLOAT_EQ(sprite->pivot.x, 0.5f);
  }
  EXPECT_EQ(At("Curtain/Curt1")->GetComponent<Image>()->sprite->name, "brimvale9_curtain01");

  // The game manager shows the title view again when it starts; everything else waits to be opened.
  EXPECT_TRUE(ShownAt("TopView"));
  for (const char* hidden : {"PopupCanvas/PopupBackground", "PopupCanvas/PopupDialog1", "PopupCanvas/PopupDialog3",
                             "DialogCanvas/InitDialog", "DialogCanvas/FinishDialog", "DialogCanvas/MessageDialog",
                             "DialogCanvas/ReviewDialog", "WindowCanvas/PopupDialogMenu", "WindowCanvas/PopupDialogHint",
                             "WindowCanvas/PopupDialogStory", "WindowCanvas/PopupDialogEnding",
                             "TopView/Canvas/EndingButtons/CommonButton"})
    EXPECT_FALSE(ShownAt(hidden)) << hidden;
  for (const char* shown : {"TopView/Canvas/EndingButtons/TrueButton", "TopView/Canvas/EndingButtons/BadButton"})
    EXPECT_TRUE(ShownAt(shown)) << shown;
  EXPECT_EQ(TextAt("DialogCanvas/ReviewDialog/Container/ConstReviewLabel"), GetParam().reviewLabel);
  At("DialogCanvas/InitDialog")->SetActive(true);  // a label takes its language when its dialog first shows
  EXPECT_EQ(TextAt("DialogCanvas/InitDialog/Container/Button1/Label"), GetParam().yesLabel);
}

// The last argument turns the language into the test's suffix. English takes the picture ending in
// "_en", Japanese the one without a suffix.
INSTANTIATE_TEST_SUITE_P(
    Languages, GameSceneLanguage,
    ::testing::Values(LanguageCase{"English", "brimvale9_bg_top_en", "Thank you!\nPlease write us a review.", "Yes"},
                      LanguageCase{"Japanese", "brimvale9_bg_top",
                                   "ありがとうございます！\nよろしければレビューをお願いします。", "はい"}),
    [](const auto& param) { return std::string(param.param.language); });

// Follows the whole way from the title to the second room and back. Messages are read after the
// story and again after the first move, because the move buttons are gone while messages are up.
TEST_F(GameControllerScene, StartEntersPlayAndTheMoveButtonsMove) {
  OpenScene();
  runner_->StepSeconds(1.0f);
  ASSERT_TRUE(runner_->TapObject("TopView/Canvas/StartButton"));
  runner_->StepSeconds(1.5f);
  EXPECT_FALSE(ShownAt("TopView"));
  EXPECT_EQ(Rooms().CurrentRoomId(), "bg_game01_01");
  EXPECT_EQ(TextAt("UI/HeaderArea/RoomNameText"), "Cell");
  // The opening story plays in the story viewer; taps finish its lines and pages and close it.
  ASSERT_TRUE(ShownAt("WindowCanvas/PopupDialogStory"));
  // Two seconds give the viewer time to put up some text; which words it shows is left open.
  runner_->StepSeconds(2.0f);
  EXPECT_NE(TextAt("WindowCanvas/PopupDialogStory/Container/StoryItems/Text"), "");
  for (int tap = 0; tap < 30 && ShownAt("WindowCanvas/PopupDialogStory"); ++tap) {
    TapRoom();
    runner_->StepSeconds(0.5f);
  }
  ASSERT_FALSE(ShownAt("WindowCanvas/PopupDialogStory"));
  EXPECT_TRUE(ShownAt("UI/HeaderArea"));
  EXPECT_TRUE(ShownAt("UI/FooterArea"));
  ReadAllMessages();
  ASSERT_TRUE(runner_->TapObject("UI/FooterArea/MoveButtons/RightButton"));
  runner_->StepSeconds(1.0f);
  EXPECT_EQ(Rooms().CurrentRoomId(), "bg_game01_02");
  ReadAllMessages();
  ASSERT_TRUE(runner_->TapObject("UI/FooterArea/MoveButtons/LeftButton"));
  runner_->StepSeconds(1.0f);
  EXPECT_EQ(Rooms().CurrentRoomId(), "bg_game01_01");
}

// The title view's ending buttons go through the game manager to the message dialog or the replay gate.
TEST_F(GameControllerScene, EndingButtonsTellTheConditionOrAskTheGate) {
  GameController& controller = OpenScene();
  runner_->StepSeconds(1.0f);
  // No ending has been cleared yet, so the button explains the condition and never reaches the
  // replay gate.
  ASSERT_TRUE(runner_->TapObject("TopView/Canvas/EndingButtons/TrueButton"));
  EXPECT_TRUE(ShownAt("DialogCanvas/MessageDialog"));
  EXPECT_EQ(TextAt("DialogCanvas/MessageDialog/Container/MessageBlock/Message"),
            "If you get True Ending this will be unlocked.");
  EXPECT_EQ(StoredCount(), -1) << "a locked ending does not advance the counter";
  // Closes the message first, so that the next tap meets the title's button and not the open
  // dialog.
  controller.ButtonClickForCloseMessage();

  // Clearing ending 3 is what unlocks BadButton. The counter was never stored and counts as 0, so
  // this first request asks for the video.
  Preferences::Current().SetInt(PreferenceKeys::kCleared3, 1);
  ASSERT_TRUE(runner_->TapObject("TopView/Canvas/EndingButtons/BadButton"));
  EXPECT_EQ(Video().shows, 1) << "the first replay of a cycle asks for the video";
  EXPECT_EQ(controller.gameManager5->selectedEnding, 3);
  // Choosing the ending and starting it are two steps: selectedEnding is set at once, while the
  // transition waits for the reward.
  EXPECT_EQ(controller.gameManager5->selectButtonIndexForPopup, GameManager::kNoTransition);
  Video().Watch(true);
  EXPECT_EQ(controller.gameManager5->selectButtonIndexForPopup, GameManager::kPlayEnding);
}

TEST_F(GameControllerScene, MessageDialogShowsTheTextAndClosesOnItsButton) {
  GameController& controller = OpenScene();
  controller.DisplayMessage("The door is locked.");
  EXPECT_TRUE(ShownAt("DialogCanvas/MessageDialog"));
  EXPECT_EQ(TextAt("DialogCanvas/MessageDialog/Container/MessageBlock/Message"), "The door is locked.");
  ASSERT_TRUE(runner_->TapObject("DialogCanvas/MessageDialog/Container/CloseButton"));
  EXPECT_FALSE(ShownAt("DialogCanvas/MessageDialog"));

  // Empty text is replaced by an ellipsis, so the dialog never opens blank.
  controller.DisplayMessage("");
  EXPECT_EQ(TextAt("DialogCanvas/MessageDialog/Container/MessageBlock/Message"), "……");
}

// One ending replay from each stored counter: whether it waits for an advert, and the counter it leaves.
struct ReplayCase {
  const char* name;
  int stored;  // -1: never stored
  bool videoFills;
  bool advertFills;
  int videoShows;
  int advertShows;
  // True when the callback runs inside RequestEndingReplay itself, with no advert to wait for.
  bool grantedAtOnce;
  int next;
};

class EndingReplay : public GameControllerScene, public ::testing::WithParamInterface<ReplayCase> {};

// Takes one step of the counter per case. The advert flags are set before OpenScene because the
// adverts copy them when created.
TEST_P(EndingReplay, FollowsTheSharedCounter) {
  const ReplayCase& c = GetParam();
  // A negative value stands for a fresh device, so nothing is stored at all.
  if (c.stored >= 0) Preferences::Current().SetInt(PreferenceKeys::KEY_FOR_AD_COUNT_FOR_WATCH_ENDING, c.stored);
  ads_->videoFills = c.videoFills;
  ads_->advertFills = c.advertFills;
  GameController& controller = OpenScene();
  int granted = 0;
  controller.RequestEndingReplay(1, [&] { ++granted; });
  EXPECT_EQ(Video().shows, c.videoShows);
  EXPECT_EQ(LatestAdvert().shows, c.advertShows);
  EXPECT_EQ(granted, c.grantedAtOnce ? 1 : 0);
  EXPECT_EQ(StoredCount(), c.next);
  // Reads the preference file again: the first check sees the value in memory, the second proves
  // that it was saved.
  OpenPreferences();  // what is on disk
  EXPECT_EQ(StoredCount(), c.next);
}

// The counter runs 0, 1, 2 and back to 0, and a missing value counts as 0. At 0 the video is tried
// first, then the other advert; if neither is ready the ending is granted at once, yet the counter
// still goes to 1. At 1 and 2 no advert is asked for. An out-of-range 7 is granted too and returns
// to 0.
INSTANTIATE_TEST_SUITE_P(
    Counter, EndingReplay,
    ::testing::Values(ReplayCase{"NeverStoredShowsTheVideo", -1, true, true, 1, 0, false, 1},
                      ReplayCase{"OneUnlocksAtOnce", 1, true, true, 0, 0, true, 2},
                      ReplayCase{"TwoUnlocksAtOnceAndWraps", 2, true, true, 0, 0, true, 0},
                      ReplayCase{"NoVideoShowsTheOtherAdvert", 0, false, true, 0, 1, false, 1},
                      ReplayCase{"NoAdvertAtAllNeverBlocks", 0, false, false, 0, 0, true, 1},
                      ReplayCase{"DamagedCounterWraps", 7, true, true, 0, 0, true, 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(GameControllerScene, EndingUnlocksOnlyAfterTheRewardAndTheAdvertsReload) {
  GameController& controller = OpenScene();
  int granted = 0;
  // The counter moves to 1 when the advert is asked for, not when it is watched, so closing early
  // costs the turn: nothing is granted and the 1 stays.
  controller.RequestEndingReplay(2, [&] { ++granted; });
  ASSERT_EQ(Video().shows, 1);
  Video().Watch(false);  // closed early
  EXPECT_EQ(granted, 0);
  EXPECT_EQ(StoredCount(), 1);
  // One load from the start of the scene and one after the close.
  EXPECT_EQ(Video().loads, 2) << "the video is loaded again after it closed";

  // Back to 0 by hand, since at 1 the request would be granted without an advert and the reward
  // would go untested.
  Preferences::Current().SetInt(PreferenceKeys::KEY_FOR_AD_COUNT_FOR_WATCH_ENDING, 0);
  controller.RequestEndingReplay(2, [&] { ++granted; });
  Video().Watch(true);
  EXPECT_EQ(granted, 1);

  // The third network's advert is replaced after it closes.
  ads_->videoFills = false;
  Video().Load();
  Preferences::Current().SetInt(PreferenceKeys::KEY_FOR_AD_COUNT_FOR_WATCH_ENDING, 0);
  controller.RequestEndingReplay(3, [&] { ++granted; });
  ScriptedRewarded& shown = LatestAdvert();
  const std::size_t made = ads_->rewarded.size();
  shown.Watch(true);
  EXPECT_EQ(granted, 2);
  runner_->StepFrames(2);
  EXPECT_EQ(ads_->rewarded.size(), made + 1);
  EXPECT_EQ(LatestAdvert().loads, 1);
}

// The reward uses up the waiting callback. After that neither a second reward nor a direct
// UnlockEnding call has anything to run, so the count stays at 1.
TEST_F(GameControllerScene, RewardWithoutAWaitingReplayStartsNothing) {
  GameController& controller = OpenScene();
  int granted = 0;
  controller.RequestEndingReplay(1, [&] { ++granted; });
  Video().Watch(true);
  ASSERT_EQ(granted, 1);
  // A later advert watched elsewhere (for a hint) must not replay the ending again.
  Video().Watch(true);
  controller.UnlockEnding();
  EXPECT_EQ(granted, 1);
}

TEST_F(GameControllerScene, ReviewPromptSharesTheCounterWithTheReplay) {
  GameController& controller = OpenScene();
  controller.RequestEndingReplay(1, [] {});  // 0 -> 1, an advert
  // The request starts a 2 s timer, and the counter is looked at when it ends: still 1 at 1.9 s,
  // moved to 2 at 2.1 s. Any value but 0 keeps the dialog away.
  controller.RequestReview();
  runner_->StepSeconds(1.9f);
  EXPECT_EQ(StoredCount(), 1) << "the review looks only after 2 s";
  runner_->StepSeconds(0.2f);
  EXPECT_FALSE(ShownAt("DialogCanvas/ReviewDialog")) << "the counter the replay left is not 0";
  EXPECT_EQ(StoredCount(), 2);

  // Goes on from 2: this request wraps the counter to 0 without a dialog, and the next one finds
  // 0, shows the dialog and leaves 1.
  controller.RequestReview();  // 2 -> 0
  runner_->StepSeconds(2.1f);
  EXPECT_FALSE(ShownAt("DialogCanvas/ReviewDialog"));
  controller.RequestReview();  // 0: shown
  runner_->StepSeconds(2.1f);
  EXPECT_TRUE(ShownAt("DialogCanvas/ReviewDialog"));
  EXPECT_EQ(StoredCount(), 1);

  ASSERT_TRUE(runner_->TapObject("DialogCanvas/ReviewDialog/Container/Button1"));
  EXPECT_FALSE(ShownAt("DialogCanvas/ReviewDialog"));
  ASSERT_EQ(runner_->device().openedUrls.size(), 1u);
  EXPECT_EQ(runner_->device().openedUrls[0], "market://details?id=" + Settings::Current().storePackageId);
}

TEST_F(GameControllerScene, WriteAReviewOpensTheStoresWebPageWhereTheStoreAppsAddressIsRefused) {
  GameController& controller = OpenScene();
  // The device notes refused addresses as well, so the list below holds both attempts in order:
  // the store app first, then the web page.
  runner_->device().refusedSchemes = {"market:"};
  // The counter was never stored, so it counts as 0 and the first request already brings up the
  // dialog.
  controller.RequestReview();
  runner_->StepSeconds(2.1f);
  ASSERT_TRUE(ShownAt("DialogCanvas/ReviewDialog"));
  ASSERT_TRUE(runner_->TapObject("DialogCanvas/ReviewDialog/Container/Button1"));
  const Settings& settings = Settings::Current();
  // The same page as the menu's Review button.
  EXPECT_EQ(runner_->device().openedUrls,
            (std::vector<std::string>{"market://details?id=" + settings.storePackageId,
                                      OutsideServices::StorePageUrl(settings, "English")}));
  EXPECT_FALSE(ShownAt("DialogCanvas/ReviewDialog"));
}

TEST_F(GameControllerScene, ReplayHintShowsOncePerDeviceThenClearsGoToTheReview) {
  GameController& controller = OpenScene();
  controller.ShowReplayHint();
  EXPECT_TRUE(ShownAt("DialogCanvas/MessageDialog"));
  EXPECT_EQ(TextAt("DialogCanvas/MessageDialog/Container/MessageBlock/Message"),
            "Touch LOAD GAME and you can play with the game data just before clear.");
  // Reopened from the file, because the message must stay away after a restart too.
  OpenPreferences();
  EXPECT_EQ(Preferences::Current().GetInt(PreferenceKeys::kClearIntroShown, 0), 1);
  // Waits past the review's 2 s delay to show that the first call queued no review behind the
  // message.
  runner_->StepSeconds(2.1f);
  EXPECT_FALSE(ShownAt("DialogCanvas/ReviewDialog"));

  controller.ButtonClickForCloseMessage();
  // False means that the introduction had been shown before. ShowReplayHint then takes the other
  // branch and asks for the review, which appears because the counter still counts as 0.
  EXPECT_FALSE(controller.DisplayMessageForClearIntroduction());
  controller.ShowReplayHint();
  runner_->StepSeconds(2.1f);
  EXPECT_FALSE(ShownAt("DialogCanvas/MessageDialog"));
  EXPECT_TRUE(ShownAt("DialogCanvas/ReviewDialog"));
}


constexpr std::string_view kHint = "WindowCanvas/PopupDialogHint";
constexpr std::string_view kMenu = "WindowCanvas/PopupDialogMenu";

std::string Under(std::string_view dialog, std::string_view path) { return std::string(dialog) + "/" + std::string(path); }

// Looks for the log phrase of a button whose feature is absent; the dialog tests use it to show
// that the header and menu buttons do real work.
bool NotAvailableLogged(const LogCapture& log) {
  for (const LogLine& line : log.Lines())
    if (line.text.find("is not available in this build") != std::string::npos) return true;
  return false;
}

// The header's hint button opens the dialog with one row per hint of the save; a locked hint asks for the
// video, the local video unlocks it, and the unlocked hint shows its text on the detail page.
TEST_F(GameControllerScene, HintButtonListsTheHintsAndTheVideoUnlocksOne) {
  EnterPlay();
  // Starts after EnterPlay, so only lines logged from the button press on are searched.
  LogCapture log;
  ASSERT_TRUE(runner_->TapObject("UI/HeaderArea/HintButton"));
  ASSERT_TRUE(ShownAt(kHint));
  EXPECT_FALSE(NotAvailableLogged(log));

  const GameManager& gm = *GameManager::Instance();
  ASSERT_TRUE(gm.saveData.has_value());
  const std::vector<GameObject*> rows = RowsAt(Under(kHint, "Container/Items/ScrollViews/ListView/Viewport/Content"));
  ASSERT_EQ(rows.size(), gm.saveData->hintDatas.size());
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(RowText(rows[0], "TitleText"), gm.saveData->hintDatas[0].hintTitleEN);
  // A new save starts with its first hint locked; the picture is the visible side of unlockHint,
  // and both are checked again after the video.
  EXPECT_TRUE(rows[0]->FindPath("HintLockImage")->activeSelf());
  // y grows upwards, so the earlier row has the larger value.
  EXPECT_GT(rows[0]->transform().localPosition.y, rows[1]->transform().localPosition.y) << "rows go down the page";
  // Rows follow one another closely enough that at least three share the 780-px page.
  EXPECT_LT(rows[0]->transform().localPosition.y - rows[1]->transform().localPosition.y, Design::PixelsToUnits(260.0f));

  // A locked hint asks first; Cancel leaves it locked.
  Click(rows[0]->FindPath("HintButton"));
  ASSERT_TRUE(ShownAt(Under(kHint, "QuestionDialog")));
  EXPECT_EQ(TextAt(Under(kHint, "QuestionDialog/Container/MessageBlock/Message")),
            SelectHintController::QuestionText(false));
  // Cancel must leave the save untouched; asking the question alone unlocks nothing.
  ASSERT_TRUE(runner_->TapObject(Under(kHint, "QuestionDialog/Container/CancelButton")));
  EXPECT_FALSE(ShownAt(Under(kHint, "QuestionDialog")));
  EXPECT_FALSE(gm.saveData->hintDatas[0].unlockHint);

  // Watching the local video to its end and closing it unlocks the hint and says so.
  Click(rows[0]->FindPath("HintButton"));
  ASSERT_TRUE(runner_->TapObject(Under(kHint, "QuestionDialog/Container/OkButton")));
  runner_->StepFrames(1);
  GameObject* video = At("HouseAdCanvas/HouseAds/HouseRewarded");
  ASSERT_NE(video, nullptr) << "the local video is shown";
  // The extra half second takes the clock beyond the configured length, so the close counts as
  // watched to the end.
  runner_->StepSeconds(static_cast<float>(Settings::Current().houseRewardedSeconds) + 0.5f);
  Click(video->FindPath("CloseButton"));
  // The unlock is looked for two frames after the close: in the save, on the row and in the
  // message.
  runner_->StepFrames(2);
  EXPECT_TRUE(gm.saveData->hintDatas[0].unlockHint);
  EXPECT_FALSE(rows[0]->FindPath("HintLockImage")->activeSelf());
  EXPECT_TRUE(ShownAt("DialogCanvas/MessageDialog"));
  EXPECT_EQ(TextAt("DialogCanvas/MessageDialog/Container/MessageBlock/Message"), "New hint has been unlocked!");
  // The message lies over the hint dialog and is closed before the rows are used again.
  ASSERT_TRUE(runner_->TapObject("DialogCanvas/MessageDialog/Container/CloseButton"));

  // The unlocked hint slides the detail page in; the back arrow slides it out again.
  Click(rows[0]->FindPath("HintButton"));
  EXPECT_TRUE(ShownAt(Under(kHint, "Container/Items/ScrollViews/DetailView")));
  EXPECT_EQ(TextAt(Under(kHint, "Container/Items/ScrollViews/DetailView/Viewport/Content/Text")),
            gm.saveData->hintDatas[0].hintDescriptionEN);
  ASSERT_TRUE(ShownAt(Under(kHint, "Container/Items/Back")));
  // The arrow returns to the list without closing the dialog; Close then hides the dialog as a
  // whole.
  Click(At(Under(kHint, "Container/Items/Back")));
  EXPECT_TRUE(ShownAt(Under(kHint, "Container/Items/ScrollViews/ListView")));
  ASSERT_TRUE(runner_->TapObject(Under(kHint, "Container/Items/Close")));
  EXPECT_FALSE(ShownAt(kHint));
}

// The menu button opens the menu; its log button slides in the log page with one row per entry of the save's
// log, and a message read later adds its row.
TEST_F(GameControllerScene, MenuLogPageShowsTheSavesLog) {
  EnterPlay();
  const GameManager& gm = *GameManager::Instance();
  ASSERT_TRUE(gm.saveData.has_value());
  // The test needs at least one entry, and the messages read in EnterPlay supply it.
  ASSERT_FALSE(gm.saveData->logDatas.empty()) << "the arrival messages are logged";
  LogCapture log;
  ASSERT_TRUE(runner_->TapObject("UI/HeaderArea/MenuButton"));
  ASSERT_TRUE(ShownAt(kMenu));
  EXPECT_TRUE(ShownAt(Under(kMenu, "Container/Items/ScrollViews/MenuView")));
  EXPECT_FALSE(ShownAt(Under(kMenu, "Container/Items/ScrollViews/LogListView")));

  ASSERT_TRUE(runner_->TapObject(Under(kMenu, "Container/Items/ScrollViews/MenuView/Log")));
  EXPECT_FALSE(NotAvailableLogged(log));
  EXPECT_TRUE(ShownAt(Under(kMenu, "Container/Items/ScrollViews/LogListView")));
  EXPECT_FALSE(ShownAt(Under(kMenu, "Container/Items/ScrollViews/MenuView")));
  EXPECT_TRUE(ShownAt(Under(kMenu, "Container/Items/Back")));
  const std::string content = Under(kMenu, "Container/Items/ScrollViews/LogListView/Viewport/Content");
  const std::vector<GameObject*> rows = RowsAt(content);
  // Rows and entries share their order, so row i is compared with entry i.
  ASSERT_EQ(rows.size(), gm.saveData->logDatas.size());
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(RowText(rows[i], "MessageText"), gm.saveData->logDatas[i].logText) << i;
  // 780 / 3 = 260, so a pitch below 260 px lets three rows share the page. With a single row there
  // is no distance to measure.
  if (rows.size() >= 2) {  // several rows share the 780-px page
    EXPECT_LT(rows[0]->transform().localPosition.y - rows[1]->transform().localPosition.y, Design::PixelsToUnits(260.0f));
  }

  Click(At(Under(kMenu, "Container/Items/Back")));
  EXPECT_TRUE(ShownAt(Under(kMenu, "Container/Items/ScrollViews/MenuView")));
  ASSERT_TRUE(runner_->TapObject(Under(kMenu, "Container/Items/Close")));
  EXPECT_FALSE(ShownAt(kMenu));

  // A new entry gets a row of its own; the menu fills it in when it opens.
  GameManager::Instance()->CreateNewLog(kPopupMessage, "A new line for the log.");
  // The rows are fetched again because the list taken earlier does not hold the new one. The row
  // exists while the menu is closed; its text is checked after opening.
  ASSERT_EQ(RowsAt(content).size(), gm.saveData->logDatas.size());
  ASSERT_TRUE(runner_->TapObject("UI/HeaderArea/MenuButton"));
  EXPECT_EQ(RowText(RowsAt(content).back(), "MessageText"), "A new line for the log.");
}

// The log page of the real scene, with more entries than its page holds: the rows stack down the page one
// under the other, none beside or over another; the page opens on the newest entry, and a drag down brings
// the oldest into view.
TEST_F(GameControllerScene, MenuLogPageStacksItsRowsAndScrollsFromTheNewestToTheOldest) {
  EnterPlay();
  GameManager& gm = *GameManager::Instance();
  // Twenty lines on top of the arrival messages overfill the page, without which the scrolling
  // would have nothing to show.
  for (int line = 1; line <= 20; ++line) gm.CreateNewLog(kPopupMessage, "Log line " + std::to_string(line) + ".");
  ASSERT_TRUE(runner_->TapObject("UI/HeaderArea/MenuButton"));
  ASSERT_TRUE(runner_->TapObject(Under(kMenu, "Container/Items/ScrollViews/MenuView/Log")));
  // Lets the page finish sliding in before positions are measured.
  runner_->StepSeconds(0.3f);

  // Page and rows are both measured as world rectangles, so they can be compared although they
  // have different parents.
  const Rect page = InterfaceRect::Bounds(
      InterfaceRect::WorldCorners(At(Under(kMenu, "Container/Items/ScrollViews/LogListView/Viewport"))->transform()));
  const std::vector<GameObject*> rows = RowsAt(Under(kMenu, "Container/Items/ScrollViews/LogListView/Viewport/Content"));
  ASSERT_EQ(rows.size(), gm.saveData->logDatas.size());
  auto rectOf = [](const GameObject* row) { return InterfaceRect::Bounds(InterfaceRect::WorldCorners(row->transform())); };
  // The full height of the row has to lie inside the page; the 1e-3 allows for rounding in the
  // layout.
  auto onPage = [&](const GameObject* row) {
    const Rect r = rectOf(row);
    return r.y >= page.y - 1e-3f && r.yMax() <= page.yMax() + 1e-3f;
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    const Rect r = rectOf(rows[i]);
    EXPECT_GE(r.x, page.x - 1e-3f);
    EXPECT_LE(r.xMax(), page.xMax() + 1e-3f);
    if (i + 1 < rows.size()) {
      // y is a row's lower edge and yMax its upper one. The gap between this row's bottom and the
      // next row's top must lie between 0 and 20 px: below 0 they overlap, from 20 on they stand
      // too far apart.
      EXPECT_GE(r.y, rectOf(rows[i + 1]).yMax() - 1e-3f) << "the next row starts below this one";
      EXPECT_LT(r.y - rectOf(rows[i + 1]).yMax(), Design::PixelsToUnits(20.0f)) << "and close under it";
    }
  }
  EXPECT_TRUE(onPage(rows.back())) << "the page opens on the newest entry";
  EXPECT_FALSE(onPage(rows.front()));

  // Drag takes screen positions, so the middle of the page is converted from world units.
  const Vector2 middle = Camera::Main().WorldToScreenPoint(Vector3(page.center().x, page.center().y, 0.0f)).xy();
  // Each drag moves the pointer 600 px down and half a second lets the list settle. Twelve drags
  // are the limit, so a list that does not scroll fails the check below instead of looping.
  for (int drag = 0; drag < 12 && !onPage(rows.front()); ++drag) {
    runner_->Drag({middle.x, middle.y + 300.0f}, {middle.x, middle.y - 300.0f});
    runner_->StepSeconds(0.5f);
  }
  EXPECT_TRUE(onPage(rows.front())) << "dragging the page down brings the oldest entry into view";
}

// The item bar of the play screen: the slots sit in the grid the bar scrolls, so an item landing out of view
// pulls the bar along to it, and entering play again starts the bar at its first slot.
TEST_F(GameControllerScene, ItemBarScrollsToANewItemOutOfViewAndBackToItsStart) {
  OpenScene();
  runner_->StepSeconds(1.0f);
  GameManager& gm = *GameManager::Instance();
  GameObject* view = At("UI/HeaderArea/ScrollView");
  auto* scroll = view != nullptr ? view->GetComponent<ScrollRect>() : nullptr;
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(gm.ItemSlotCount(), 20);

  // The distance from one slot to the next in scene units, about 0.9. With slot n at the left edge
  // the content's offset is -n * step.
  const float step = 120.0f / 133.4f;
  // Slots count from 0. Slot 7 lies to the right of the view and becomes the last of five, so the
  // first is 7 - 4 = 3 and the offset about -2.7.
  gm.AnimationForGetNewItemInItemList(7);  // five slots in view: 3 to 7
  EXPECT_NEAR(scroll->contentOffset().x, -3.0f * step, 1e-3f);
  // Slot 1 lies to the left of the view and becomes the first, which gives about -0.9: the bar
  // moves no further than it has to in either direction.
  gm.AnimationForGetNewItemInItemList(1);  // back to the left: 1 to 5
  EXPECT_NEAR(scroll->contentOffset().x, -1.0f * step, 1e-3f);

  // The bar stands at slot 1 here, so an offset of 0 afterwards shows that entering play really
  // moved it.
  ASSERT_TRUE(runner_->TapObject("TopView/Canvas/StartButton"));
  runner_->StepSeconds(1.5f);
  EXPECT_NEAR(scroll->contentOffset().x, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace velmora
