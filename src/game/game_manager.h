#pragma once
// GameManager: runs one play-through in the game scene. It owns the save record, the popup stack, the
// running object actions and every reference to the scene's screens; the game controller assigns the
// references before the manager's object is activated. Its implementation is spread by topic:
//   game_manager_lifecycle.cpp   creation, building the game, saving, first play, the frame loop
//   game_manager_buttons.cpp     title view and in-game buttons, curtain transitions
//   game_manager_rooms.cpp       room moves, move buttons, first-visit messages
//   game_manager_popups.cpp      the popup stack, messages, the log, running object actions
//   game_manager_sound.cpp       sound effects, music and their toggles
//   game_manager_seams.cpp       hand-offs to touch handling, inventory, close-ups and story
// The gesture manager forwards every gesture here (Order 0, takes all).

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/event_item.h"
#include "game/action_item.h"
#include "game/game_controller_hooks.h"
#include "game/key_event_dispatcher.h"
#include "game/popup_item.h"
#include "input/input_gesture.h"
#include "persistence/save_data.h"
#include "platform/animation.h"
#include "platform/game_object.h"
#include "platform/ref.h"
#include "platform/singleton_component.h"
#include "visual/fade_animation.h"

namespace velmora {

class GameManager : public SingletonComponent<GameManager>, public InputGesture {
 public:
  static constexpr std::string_view TITLE_ID = "brimvale9";
  static constexpr std::string_view TITLE_PREFIX = "brimvale9_";
  static constexpr std::string_view kBgmBundle = "ab_brimvale9_bgm";
  static constexpr std::string_view kFirstRoomId = "bg_game01_01";
  static constexpr std::string_view kCurtainName = "Curtain";

  // Pending curtain transitions (selectButtonIndexForPopup).
  enum Transition : int { kNoTransition = 0, kEnterGame = 1, kBackToTitle = 2, kGoHome = 3, kPlayEnding = 4 };

  // Switches (scene settings; a release has the debug ones off).
  bool AutoSave = true;
  bool DebugAllInit = false;
  bool DebugMode = false;
  bool DebugSoundOff = false;

  // Scene references, assigned by the game controller.
  Ref<GameObject> HeaderArea, FooterArea, popupBackground, popupDialog1, MessageArea, CloseButton, popupDialog2,
      popupDialog3, fadeDialog1, bgmButtonForMenu, seButtonForMenu, bgmButton, seButton, topView, initDialog,
      EndingDialog, StoryDialog, MenuDialog, HintDialog, finishDialog, RoomNameText, arrowLeft, arrowRight,
      LeftButton, BackButton, RightButton, headerScrollContent, content, effectCamera, tapEffect, newItemEffect,
      InterAdArea, HeaderAdArea, FooterAdArea, MenuAdArea;
  Ref<Animation> curtain;

  // Where the screens and the key events plug in. Each resolver is asked at every use and must return nullptr
  // once what it returned is gone (a component: its singleton accessor guarded by HasInstance).
  std::function<GameControllerHooks*()> controllerHooks;
  std::function<KeyEventDispatcher*()> keyEventDispatcher;

  // Game state.
  std::optional<SaveData> saveData;
  std::vector<PopupItem> popupItems;
  std::vector<ActionItem> actionItems;
  int selectButtonIndexForPopup = kNoTransition;
  float timeForButtonAction = 1.0f;
  bool pushForButtonAction = false;
  bool readyCurtainFlag = true;
  float timeForStart = 1.0f;
  bool restrictTouchFlag = true;
  bool spaceFlag = false;
  float spaceTime = 0.0f;
  float spaceLimitTime = 0.3f;
  float timeForDisplayInterAd = 1.0f;
  float width = 750.0f;
  float height = 1334.0f;
  float pixelPerUnit = 133.4f;
  int selectedEnding = 0;
  std::vector<std::string> lastMessages;
  std::string lastDisplayedMessageId;  // the id of the last table message shown (for test scripts)
  bool createHintButtonOnceFlag = false;
  bool fadeAnimation = false;  // a room move is in progress
  bool gettingItemFlag = false;
  bool gestureDownAndRemoveMessagePopupFlag = false;
  bool selectedItemFlag = false;
  bool chainSelectedItemFlag = false;
  int lastSelectedItemIndex = 0;

  // Component steps.
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Lifecycle and saving.
  void LoadProcess();
  void SaveProcess(bool allInitProcess);
  void SaveProcessAtFirst();
  void AllInitProcess();
  void StartProcess();
  void RestrictTouch() { restrictTouchFlag = true; }
  void ReleaseTouch() { restrictTouchFlag = false; }
  void StartFadeAnimation(FadeAnimation request);
  void DelayMethod(float waitTime, std::function<void()> action);
  void StableAspect();
  // Requests a curtain transition; the ending's request is made even while another is pending.
  void RequestTransition(int transition);

  // Game flags of the save record; an absent flag is stored as false when it is read.
  bool GetGameFlag(const std::string& key);
  void SetGameFlag(const std::string& key, bool value);

  // Title view and in-game buttons.
  void ButtonClickForStart();
  void ButtonClickForContinue();
  void ButtonClickForInitOk();
  void ButtonClickForInitCancel();
  void ButtonClickForHome();
  void ButtonClickForGameHome();
  void ButtonClickForFinish();
  void ButtonClickForFinishOk();
  void ButtonClickForFinishCancel();
  void ButtonClickForHintClose();
  void ButtonClickForMenuClose();

  // Rooms and moves.
  void MoveMainRoom(const std::string& eventId);
  void MoveSubRoom(const std::string& eventId);
  bool CheckAvailableToMove(const std::string& fromRoomId, const std::string& toRoomId);
  void RefreshMoveButtons();
  void CloseAllMoveButtons();
  void ButtonClickForLeft();
  void ButtonClickForBack();
  void ButtonClickForRight();
  void DisplayMessageAboutMove();
  void SaveRoomManagerItem();
  // The shown room's name in the device language, in the header.
  void ShowRoomName();

  // Popups, messages and log.
  void DisplayMessages(int type, std::string_view messageId);
  void CreateAndOpenMessages(int type, const std::vector<std::string>& pages);
  void CreatePopupItem(bool multiLines, bool createNew, int type, const std::string& message, bool getNewItem,
                       bool synthFlag, const KeyItem* keyItem, const SpareItem* spareItem,
                       const GimmickItem* gimmickItem, const std::string& stateCode);
  void OpenPopupArea();
  void RefreshForPopupContents(bool removeFlag);
  bool RemoveMessageOnlyItemInForegroundPopup(bool checkOnly);
  int GetItemTypeInForegroundPopup() const;
  void RemovePopupItem1InForeground();
  void CloseAllPopupItems();
  void ChangeMessageBackgroundImage(int type);
  void AutoClosePopupDialog2(const std::string& spareId, float delay);
  void CreateNewLog(int type, const std::string& text);
  void ButtonClickForClose();
  // Ends every running object action: positions put back where asked, looping sounds stopped.
  void RemoveAllActionItems();

  // Sound.
  void PlaySoundEffect(std::string_view key);
  void PlaySoundEffectLoop(std::string_view key);
  void StopSoundEffect(std::string_view key);
  void ButtonClickForBgm();
  void ButtonClickForSe();
  // Fetches TITLE_PREFIX + name from the music bundle and plays it at once.
  void PlayGameMusic(std::string_view name);

  // Gestures: the tap particle, the touch lock, the message pages, then the room (touch handling).
  int Order() const override { return 0; }
  bool IsGestureProcess(const GestureInfo& /*info*/) override { return true; }
  void OnGestureDown(const GestureInfo& info) override;
  void OnGestureUp(const GestureInfo& info) override;
  void OnGestureDrag(const GestureInfo& info) override;
  void OnGestureFlick(const GestureInfo& info) override;

  // Hand-offs to the parts of game play built beside this one (logged no-ops until they are).
  void TouchRoom(const GestureInfo& info);
  void RefreshItemAndObjectInRoom(GameObject* roomRect);
  void CancelSelectedItem(int index);
  void RedrawItemBar();
  void ClearItemBar();
  void ScrollItemBarToStart();
  void RefreshEndingButtons();
  void ShowStory(const std::string& storyId, const std::string& backgroundId);
  void ShowEnding();
  void ShowItemPictureInPopup(const KeyItem& item);

 private:
  GameControllerHooks& Hooks() const;
  bool IsShown(const Ref<GameObject>& object) const;
  static void Show(const Ref<GameObject>& object, bool shown);
  void SetLabel(const Ref<GameObject>& dialog, std::string_view path, const std::string& text);
  void SetSoundButtonPictures();
  void SetMusicVolume(float volume);
  bool EffectsOff() const;
  void CompleteTransition();
  void CountDownTouchLock();
  void CountDownTransition();
  void CountDownInterstitial();
  void NewGame();
  void RestoreRoom();
  void FinishMainRoomMove(const std::string& eventId, Ref<GameObject> destination);
  void FinishSubRoomMove(const std::string& eventId, Ref<GameObject> subRoomRect);
  void FinishMove();
  void HidePopupArea();
  void SetMessageText(const std::string& text);
  void ShowTopPopupDialogs(PopupItem& top);
  bool started_ = false;
};

}  // namespace velmora
