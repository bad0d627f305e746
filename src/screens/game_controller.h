#pragma once
// GameController: sets up the play scene when it starts. It creates the game manager on the inactive
// "ClassKeeper", hands it every screen object by path, binds the screen buttons, puts the title and curtain
// pictures in place and then activates the keeper so the game manager starts with everything in place.
// It also owns the one-line message dialog, the rewarded advert that unlocks an ending replay (with the
// shared "WED_CNT" cycle), the review prompt after a clear and the one-time hint about replaying from the
// last save, and the advert placements. It is what the game manager's GameControllerHooks reach.
// Its implementation is spread by topic:
//   game_controller.cpp           the scene wiring and the hooks (with the hint and log lists)
//   game_controller_dialogs.cpp   message dialog, review prompt, replay hint
//   game_controller_ending.cpp    the ending replay gate and its rewarded adverts

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/game_controller_hooks.h"
#include "game/game_manager.h"
#include "platform/game_object.h"
#include "platform/ref.h"
#include "platform/singleton_component.h"
#include "screens/menu_controller.h"
#include "screens/select_hint_controller.h"
#include "services/ad_placements.h"
#include "services/advert_network.h"
#include "services/outside_services.h"

namespace velmora {

class GameController : public SingletonComponent<GameController>, public GameControllerHooks {
 public:
  using AdNetworkFactory = std::function<std::unique_ptr<AdNetwork>(Ref<GameObject> adCanvas)>;

  static constexpr std::string_view kSpriteBundle = "ab_brimvale9_sprite";
  static constexpr std::string_view kTitlePictureJP = "brimvale9_bg_top";
  static constexpr std::string_view kTitlePictureEN = "brimvale9_bg_top_en";
  static constexpr float kReviewDelay = 2.0f;
  static constexpr std::string_view kReplayHintJP = "LOAD GAMEからクリア直前のゲームデータで遊ぶことができます";
  static constexpr std::string_view kReplayHintEN =
      "Touch LOAD GAME and you can play with the game data just before clear.";
  static constexpr std::string_view kReviewLabelEN = "Thank you!\nPlease write us a review.";
  // What the player reads when a text to show is empty.
  static constexpr std::string_view kEmptyText = "……";

  // Scene objects the controller uses itself (paths from the scene's roots).
  static constexpr std::string_view kMessageDialogPath = "DialogCanvas/MessageDialog";
  static constexpr std::string_view kReviewDialogPath = "DialogCanvas/ReviewDialog";
  static constexpr std::string_view kAdCanvasPath = "AdCanvas";
  static constexpr std::string_view kStoryViewerPath = "WindowCanvas/PopupDialogStory/Container/StoryItems/Text";

  // Where adverts come from; the house network when not replaced (tests plug in scripted networks).
  static void SetAdNetworkFactory(AdNetworkFactory factory);

  // Fields.
  Ref<GameManager> gameManager5;
  Ref<GameObject> messageDialog1;
  bool movieAdRewarded = false;
  Ref<GameObject> reviewDialog;

  // Component steps: the wiring runs once, at creation.
  void Awake() override;
  void OnDestroy() override;

  // The message dialog.
  void DisplayMessage(const std::string& messageText) override;
  void ButtonClickForCloseMessage();

  // The ending replay gate: the first replay of each cycle of three asks for an advert.
  void CheckMovieAdCountForWatchEnding();
  void OnShowAd();
  void UnlockEnding();

  // Review prompt and replay hint.
  void RequestReview();
  void ButtonClickForReviewOk();
  void ButtonClickForReviewCancel();
  bool DisplayMessageForClearIntroduction();

  void ClosePopupDialogStory(const std::string& storyId);
  void DelayMethod(float waitTime, std::function<void()> action);
  void RequestRewardVideo();
  void CreateAndLoadRewardedAd();

  // GameControllerHooks.
  // The story viewer on the story dialog; the game manager puts the background picture in place itself.
  void StartStory(const std::string& storyId, const std::string& backgroundId) override;
  void RequestEndingReplay(int selectedEnding, std::function<void()> granted) override;
  void ShowReviewPrompt() override;
  void ShowReplayHint() override;
  // The hint dialog's rows and the menu's log rows, forwarded to the two dialogs' controllers.
  void ResetHintList() override;
  void BuildHintList() override;
  void RebuildLogList() override;
  void AddLogEntry(const LogItem& entry) override;
  void DisableInterstitial() override;
  void HideMenuBanner() override;
  void RefreshAdView() override;
  void CloseAllAdView() override;
  void ShowInterstitial() override;
  void CreateBannerViews() override;
  void DestroyBannerViews() override;

  // For tests and the hint dialog: the two rewarded adverts (the second network's video, the third's advert).
  RewardedAd* rewardVideo() const { return rewardVideo_.get(); }
  RewardedAd* rewardedAd() const { return rewardedAd_.get(); }
  AdPlacements* adPlacements() const { return placements_.get(); }

  // The scene object at a path from the scene's roots, active or not; nullptr when there is none.
  static GameObject* FindInScene(std::string_view path);

 private:
  void CreateAdverts();
  void WireGameManager(GameManager& gm);
  void WireRoomManager();
  void PlaceTitlePicture();
  void PlaceCurtainPicture(std::string_view objectPath, std::string_view textureName);
  void HideScreens();
  void BindButtons();
  void BindButton(std::string_view path, std::function<void()> handler);
  void BindGameManager(std::string_view path, void (GameManager::*operation)());
  void PrepareReviewDialog();
  void HandleRewardEarned(const AdReward& reward, bool logCurrency);
  void HandleRewardClosed(bool thirdNetwork);
  bool IsShowing(const Ref<GameObject>& object) const;
  Ref<GameObject> Found(std::string_view path);
  void FindDialogControllers();
  bool LogPageShowing() const;

  static AdNetworkFactory& Factory();

  // The network outlives everything made from it, so it is declared first.
  std::unique_ptr<AdNetwork> network_;
  std::unique_ptr<AdPlacements> placements_;
  std::unique_ptr<RewardedAd> rewardVideo_;
  std::unique_ptr<RewardedAd> rewardedAd_;
  std::unique_ptr<OutsideServices> outside_;
  std::function<void()> pendingReplay_;
  bool interstitialDisabled_ = false;
  Ref<SelectHintController> hintController_;
  Ref<MenuController> menuController_;
};

}  // namespace velmora
