#pragma once
// GameManager: runs one play-through in the game scene. It owns the save record, the popup stack, the
// running object actions and every reference to the scene's screens; the game controller assigns the
// references before the manager's object is activated. Its implementation is spread by topic:
//   game_manager_lifecycle.cpp   creation, building the game, saving, first play, the frame loop
//   game_manager_buttons.cpp     title view and in-game buttons, curtain transitions
//   game_manager_rooms.cpp       room moves, move buttons, first-visit messages
//   game_manager_popups.cpp      the popup stack, messages, the log, running object actions
//   game_manager_sound.cpp       sound effects, music and their toggles
//   game_manager_touch.cpp       taps in rooms and close-ups: the event lists, pick-ups, availability
//   game_manager_room_state.cpp  bringing a picture rectangle in line with the flags (with room_exceptions)
//   game_manager_inventory.cpp   the item bar: obtaining, using up, selecting, scrolling
//   game_manager_unlock.cpp      what a solved puzzle leads to
//   game_manager_closeups.cpp    the three close-up dialogs and the item operations inside them
//   game_manager_story.cpp       story pages, endings, the title view's ending buttons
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
#include "data/touch_event.h"
#include "input/clickable_content.h"
#include "input/input_gesture.h"
#include "persistence/save_data.h"
#include "platform/animation.h"
#include "platform/game_object.h"
#include "platform/ref.h"
#include "platform/singleton_component.h"
#include "visual/fade_animation.h"

namespace velmora {

class RoomManager;

class ParticleEmitter;

class GameManager : public SingletonComponent<GameManager>, public InputGesture, public ItemListReceiver {
 public:
  static constexpr std::string_view TITLE_ID = "brimvale9";
  static constexpr std::string_view TITLE_PREFIX = "brimvale9_";
  static constexpr std::string_view kBgmBundle = "ab_brimvale9_bgm";
  static constexpr std::string_view kFirstRoomId = "bg_game01_01";
  // The opening story tells of the town, the tower and the night the player came: it plays over the tower's
  // front steps at night, not over the cell before the player has woken in it.
  static constexpr std::string_view kOpeningStoryBackground = "bg_opening01";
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
  // Unlocks at once a puzzle that is solved but still waiting for its one-second delay (true when it did),
  // asked before the puzzle close-up closes so that a quick close keeps the answer.
  std::function<bool()> finishPendingPuzzleSolve;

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
  // The tap being walked: whether an entry acted, the first done answer met, and the pages made so far.
  struct DoneAnswer {
    EventItem entry;
    Ref<GameObject> touched;
    bool hadObject = false;
  };
  bool tapActed = false;
  std::optional<DoneAnswer> pendingDoneAnswer;
  int createdPopupPages = 0;
  bool selectedItemFlag = false;
  bool chainSelectedItemFlag = false;
  int lastSelectedItemIndex = 0;
  int selectedItemIndex = 0;
  std::string sparkledItemId;  // the item the new-item sparkle was last played for
  std::optional<KeyItem> currentSelectedItem;  // the selected inventory entry
  std::optional<KeyItem> currentItemInPopup;   // the items-table record shown in the item close-up

  // Touch state: the event list being run and the one that opened the puzzle close-up.
  Ref<TouchEvent> currentTouchEvent;
  int currentTouchEventIndex = 0;
  Ref<TouchEvent> currentTouchEventForGimmick;
  int currentTouchEventIndexForGimmick = 0;
  // The room's "Object" and "Item" of the event object that opened a close-up or puzzle.
  Ref<GameObject> linkedBackgroundObjectForPopup;
  Ref<GameObject> linkedBackgroundItemForPopup;
  static constexpr int kHitBufferSize = 5;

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
  // finishPendingPuzzleSolve while the puzzle close-up is shown; false otherwise.
  bool FinishPendingPuzzleSolve();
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

  // Touch handling in rooms and close-ups.
  // Runs currentTouchEvent's list for the event object `eventRect`; false stops the look at further colliders.
  bool CheckAndGoTouchEvent(GameObject* eventRect);
  bool CheckAvailableToTouch(const std::string& roomId, GameObject* eventRect, const EventItem& entry);
  bool DisplayObjectMessage(GameObject* eventRect);  // false when the object has no description to show
  // Brings a picture rectangle (room, sub room, close-up or puzzle) in line with the game flags.
  void RefreshItemAndObjectInRoom(GameObject* roomRect);
  // The fixed exceptions of certain objects; true when the rule has hidden an opened front for good.
  bool CheckAndSetupExceptedObject(const std::string& objectId, const std::string& rectName, GameObject* object);
  void MoveOnce(GameObject* object, GameObject* touchPoint, Vector3 offset);
  bool IsPlayingAction(const GameObject* object) const;
  static void ChangeColorForImageAndSprite(bool available, GameObject* object);

  // The inventory bar.
  bool AddKeyItem(const std::string& itemId, bool allRefresh, bool synthFlag);
  bool RemoveKeyItem(const std::string& itemId);
  // The slot picture of that item, or nullptr.
  GameObject* RefreshItemListDisplay(bool allRefresh, bool alreadyExist, const KeyItem* item);
  void ResetItemListDisplay();
  // The bar slot showing that held item, or nullptr (not held, or its picture is not in a slot).
  GameObject* ItemSlotOf(std::string_view itemId) const;
  void TouchItemInList(int index) override;
  int ItemSlotCount() const override;
  void CancelSelectedItemInList(int index);
  void ResetSelectedStatusForItemList();
  void AnimationForGetNewItemInItemList(int index);
  void KeepItemsInView();
  void OnChangedScrollByScroll(float position);
  void OnChangedScrollByGetItem(float position);
  // The item bar's first visible slot, and the first visible slot of its last page (the one that ends with
  // the last held item; 0 while the items fit the first page).
  int FirstVisibleItemSlot() const;
  int LastFirstItemSlot() const;
  void ShowItemBarArrows(int firstVisible);
  // The puzzle in the puzzle dialog has been solved (called once per solve by the puzzle side).
  void UnlockItem();

  // Close-ups and the item operations inside them.
  void ChangeItemInPopupDialog1(const std::string& assetName);
  void ChangeItemInPopupDialog2(const std::string& assetName);
  void ChangeItemInPopupDialog3(const std::string& assetName);
  void PrepareOpenItemInPopupDialog1(const KeyItem* item, bool getEvent, bool synthFlag);
  void PrepareOpenItemInPopupDialog2(const std::string& spareId);
  void PrepareOpenItemInPopupDialog3(const std::string& gimmickId);
  bool ChangeStateOfItemInPopupDialog1(const EventItem& entry);
  bool ChangeStateOfObjectInPopupDialog2(const std::string& requirementId, const std::string& suffix);
  bool CheckAndChangeItemInPopupDialog1(const std::string& requiredItemId, const std::string& newItemId);
  bool CheckAndSynthesizeItemInPopupDialog1();
  bool CheckAndDisassembleItemInPopupDialog1(const std::string& requiredItemId);

  // Story, endings and the title view's ending buttons.
  void DisplayStory(const std::string& storyId, const std::string& backgroundId);
  void ClosePopupDialogStory(const std::string& storyId);
  void GoEnding();
  void WatchEnding();
  void ButtonClickForTrueEnd();
  void ButtonClickForNormalEnd();
  void ButtonClickForBadEnd();
  void RefreshEndingButtonImages();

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
  void RestoreFallbackRoom(RoomManager& rooms);
  // Shows what the player must learn about their saves (StorageNoticeBoard) once the message dialog is free.
  void TellStorageNotices();
  void FinishMainRoomMove(const std::string& eventId, Ref<GameObject> destination);
  void FinishSubRoomMove(const std::string& eventId, Ref<GameObject> subRoomRect);
  void FinishMove();
  void HidePopupArea();
  void SetMessageText(const std::string& text);
  void ShowTopPopupDialogs(PopupItem& top);
  // Touch handling helpers (game_manager_touch.cpp).
  int TouchLayerMask() const;
  void RefuseUnusedItem();
  bool tapAnswered = false;  // an entry of the current tap acted, or a key event or a refusal answered it
  void AdvanceNewItemFrame();
  bool PickUpItem(GameObject* eventRect, const EventItem& entry);
  // Replaces the item close-up's shown page with a line of the messages table, and logs it.
  void ShowOnItemCloseUpPage(std::string_view messageId);
  // A done key event the walk passes over still gives the answer it promises when done (a click, a line),
  // after the walk and only when nothing else the tap reached acted or showed anything.
  void RememberDoneAnswer(const EventItem& entry, GameObject* touched);
  void GiveDoneAnswer();
  void RecordPickUpStateKey(GameObject* eventRect, GameObject* picked);
  bool SelectedItemMatches(const std::string& id) const;
  // Inventory helpers (game_manager_inventory.cpp).
  std::vector<GameObject*> ItemSlots() const;
  KeyItem* FindInventoryEntry(std::string_view itemId);
  int InventoryIndexOf(std::string_view itemId) const;
  // Whether `newIds` can all be obtained once `freedSlots` slots are emptied (unknown ids cannot).
  bool CanReceiveItems(const std::vector<std::string>& newIds, int freedSlots) const;
  // Takes one of the entry away without redrawing; false when it holds none.
  bool TakeOneFromInventory(const std::string& itemId);
  void LogItemUsedUp(const KeyItem& item);
  // After items were used up: a new-item sparkle still playing moves to its item's slot, or stops when
  // the item itself is gone.
  void FollowNewItemSparkle();
  // The part ("Image", "Frame", ...) of the bar's slot at `index`; null outside the bar.
  GameObject* SlotPartAt(int index, std::string_view part) const;
  ParticleEmitter* NewItemSparkle() const;
  void ClearPlainMessagesForItemBar();
  void ScrollItemBarToStart();
  void SetSlotBackground(GameObject* slot);
  // Close-up helpers (game_manager_closeups.cpp).
  GameObject* FillCloseUp(const Ref<GameObject>& dialog, std::string_view container, std::string_view bundle,
                          const std::string& assetName);
  bool ItemCloseUpHoldsItem() const;
  // Puts the item's picture into the item close-up unless it is there already.
  void ShowItemPictureInPopup(const KeyItem& item);
  // Story helpers (game_manager_story.cpp).
  void ShowEnding();
  void SetDialogPicture(const Ref<GameObject>& dialog, std::string_view path, const std::string& pictureId);
  void ButtonClickForEnding(int ending);
  bool started_ = false;
  // object002 is raised once from where its template put it; these remember what was raised.
  std::vector<Ref<GameObject>> raisedObjects_;
};

}  // namespace velmora
