// GameManager: creation, building the game from the save or anew, saving, first play and the frame loop.

#include <algorithm>

#include "assets/asset_bundle_manager.h"
#include "audio/bgm_manager.h"
#include "data/game_language.h"
#include "data/game_tables.h"
#include "data/hint_items.h"
#include "data/key_items.h"
#include "data/define.h"
#include "data/room_items.h"
#include "game/game_manager.h"
#include "game/room_manager.h"
#include "game/saved_room_fallback.h"
#include "persistence/dictionary_extensions.h"
#include "persistence/preference_keys.h"
#include "persistence/save_file.h"
#include "persistence/save_processor.h"
#include "persistence/storage_notice_board.h"
#include "persistence/stored_preferences.h"
#include "platform/backend.h"
#include "platform/camera.h"
#include "platform/delay.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/screen.h"
#include "platform/time.h"
#include "visual/fade_controller.h"

namespace velmora {

namespace {

// Holds one default-constructed hooks object, built on first use and shared by every caller, so
// code that reaches for hooks never has to test for null.
GameControllerHooks& QuietHooks() {
  static GameControllerHooks quiet;
  return quiet;
}

// The play screen's message dialog, which the storage notices share with the game's own messages.
constexpr const char* kMessageDialogPath = "DialogCanvas/MessageDialog";

// Scans the rooms table from start to end. RestoreFallbackRoom passes this function on as the test
// of whether a saved room name is known.
bool InRoomsTable(std::string_view roomId) {
  return std::any_of(RoomItems::roomItems.begin(), RoomItems::roomItems.end(),
                     [&](const RoomItem& room) { return room.roomId == roomId; });
}

}  // namespace

// The provider is asked again on each call, so a controller attached later is picked up. An unset
// provider and one that returns null both end at the quiet hooks.
GameControllerHooks& GameManager::Hooks() const {
  GameControllerHooks* hooks = controllerHooks ? controllerHooks() : nullptr;
  return hooks != nullptr ? *hooks : QuietHooks();
}

// An active object under an inactive parent counts as hidden, and so does an empty reference.
bool GameManager::IsShown(const Ref<GameObject>& object) const {
  GameObject* o = object.Get();
  return o != nullptr && o->activeInHierarchy();
}

void GameManager::Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.Get()) o->SetActive(shown);
}

// With no save loaded, or no entry under the key, the flag reads as false.
bool GameManager::GetGameFlag(const std::string& key) {
  return DictionaryExtensions::TryGetValueEx(saveData ? &saveData->gameBoolDatas : nullptr, key, false);
}

void GameManager::SetGameFlag(const std::string& key, bool value) {
  if (saveData) DictionaryExtensions::AddOrReplace(saveData->gameBoolDatas, key, value);
}

// When CheckInstance refuses this object, nothing below runs, so neither the curtain nor the save
// is touched a second time.
void GameManager::Awake() {
  if (!CheckInstance()) return;
  if (DebugMode || Define::adTestMode) Hooks().DisableInterstitial();
  StableAspect();
  if (GameObject* found = GameObject::Find(kCurtainName)) curtain = Ref<Animation>(found->GetComponent<Animation>());
  if (!curtain) Debug::LogWarning("GameManager: no curtain animation on \"Curtain\"");
  if (topView) {
    Show(topView, true);
    RefreshEndingButtonImages();
  }
  SetSoundButtonPictures();
  PlaySoundEffect("se_curtain");
  // Nothing else opens the curtain when the scene opens, so it opens here with the curtain sound.
  if (Animation* animation = curtain.Get()) animation->Play("CurtainOpen");
  LoadProcess();
  timeForStart = 0.5f;
}

void GameManager::Start() {
  PlayGameMusic("bgm_main");
  Preferences& store = Preferences::Current();
  if (!StoredPreferences::GetBool(store, PreferenceKeys::kGameScreenReached))
    StoredPreferences::SetBoolAndFlush(store, PreferenceKeys::kGameScreenReached, true);
  // Either the stored preference or the debug switch mutes the music. The track is started
  // regardless and only its volume drops to 0.
  const bool musicOff = StoredPreferences::GetBool(store, PreferenceKeys::kMusicOff);
  SetMusicVolume(musicOff || DebugSoundOff ? 0.0f : 1.0f);
  Hooks().HideMenuBanner();
  if (DebugMode) {
    Show(HeaderAdArea, false);
    Show(FooterAdArea, false);
    Show(MenuAdArea, false);
    return;
  }
  Hooks().CreateBannerViews();
}

void GameManager::OnDestroy() { Hooks().DestroyBannerViews(); }

// The orthographic size is half the visible height in world units. On a screen relatively taller
// than the design, the size grows by the same factor, which keeps the full design width in view: a
// design ratio of 1.5 on a screen of ratio 2.0 multiplies it by about 1.33. Wider screens keep the
// plain size.
void GameManager::StableAspect() {
  Camera& camera = Camera::Main();
  camera.orthographicSize = height * 0.5f / pixelPerUnit;
  // A reported width of 0 is raised to 1 to avoid dividing by zero.
  const float screenRatio = static_cast<float>(Screen::height()) / static_cast<float>(std::max(1, Screen::width()));
  if (screenRatio < height / width) return;
  camera.orthographicSize *= screenRatio / (height / width);
  camera.viewport = Rect{0.0f, 0.0f, 1.0f, 1.0f};
}

void GameManager::DelayMethod(float waitTime, std::function<void()> action) {
  // The namespace qualifier selects the free function; without it the call would resolve to this
  // member again.
  velmora::DelayMethod(*this, waitTime, std::move(action));
}

void GameManager::StartFadeAnimation(FadeAnimation request) {
  GameObject* layer = fadeDialog1.Get();
  FadeController* fader = layer != nullptr ? layer->GetComponent<FadeController>() : nullptr;
  if (fader == nullptr) {
    Debug::LogWarning("GameManager: no fade layer for a fade request");
    return;
  }
  fader->StartFadeAnimation(request);
}

// The order matters: tables first, then the write hold, then the save, since the item refresh
// reads both tables and save. After this call saveData is set, which RestoreRoom and NewGame rely
// on when they dereference it without a test.
void GameManager::LoadProcess() {
  // A game built on missing tables would save records that stay wrong after the data is repaired.
  const bool tablesLoaded = GameTables::InitProcess(TITLE_ID);
  if (!tablesLoaded) Debug::LogError("GameManager: the game data is incomplete; nothing is saved in this session");
  SaveFile::HoldWrites(!tablesLoaded);
  saveData = SaveFile::Load();
  // SaveFile::Load has already rebuilt the flag and counter tables from their texts and emptied them.
  SaveProcessor::RefreshItemInfo(*saveData, KeyItems::keyItems);
  // The debug reset comes before RestoreRoom and the CanContinue test, so both judge the reset
  // record.
  if (DebugAllInit) AllInitProcess();
  RestoreRoom();
  if (SaveProcessor::CanContinue(*saveData)) {
    SaveProcessor::RefreshHintInfo(*saveData, HintItems::hintItems);
  } else {
    NewGame();
  }
  if (!createHintButtonOnceFlag) {
    Hooks().BuildHintList();
    createHintButtonOnceFlag = true;
  }
  RefreshItemListDisplay(true, false, nullptr);
  Hooks().RebuildLogList();
  RefreshMoveButtons();
}

// Rebuilds the saved view. With no saved room name and nothing to continue it leaves the rooms
// alone; with a name that cannot be built it falls back only for a game that can continue, as
// LoadProcess otherwise goes on to NewGame, which builds the first room itself.
void GameManager::RestoreRoom() {
  RoomManager* rooms = RoomManager::Instance();
  if (rooms == nullptr) return;
  const RoomManagerItem& saved = saveData->roomManagerItem;
  const bool continues = SaveProcessor::CanContinue(*saveData);
  if (saved.rmCurrentParentRoomName.empty() && !continues) return;
  rooms->RemoveAllRooms();
  GameObject* room = saved.rmCurrentParentRoomName.empty() ? nullptr : rooms->CreateRoom(saved.rmCurrentParentRoomName);
  if (room == nullptr) {
    if (continues) RestoreFallbackRoom(*rooms);
    return;
  }
  GameObject* subRect = saved.rmCurrentSubRoomRectName.empty() ? nullptr
                                                                : room->FindPath(saved.rmCurrentSubRoomRectName);
  rooms->CurrentParentRoom = room->ref();
  // The room stays hidden until its items and objects match the save, so its unrefreshed state is
  // not displayed.
  room->SetActive(false);
  // The sub-room view still referenced from before is hidden here, because the next line may
  // replace that reference.
  Show(rooms->CurrentSubRoomRect, false);
  if (subRect != nullptr) rooms->CurrentSubRoomRect = subRect->ref();
  rooms->LastRoomItem = saved.rmLastRoomItem;
  rooms->CurrentRoomItem = saved.rmCurrentRoomItem;
  ShowRoomName();
  RefreshItemAndObjectInRoom(room->FindChild(room->name()));
  room->SetActive(true);
  // The sub-room is reopened on two conditions: the saved room record is marked as a sub-room, and
  // a view for it is referenced.
  if (rooms->CurrentRoomItem->subRoomFlag && rooms->CurrentSubRoomRect) {
    RefreshItemAndObjectInRoom(rooms->CurrentSubRoomRect.Get());
    Show(rooms->CurrentSubRoomRect, true);
  }
}

// The saved room cannot be built: Continue lands in a room that exists, with the items and flags as saved,
// and the record takes that room so the next save agrees with what is shown.
void GameManager::RestoreFallbackRoom(RoomManager& rooms) {
  const RoomManagerItem& saved = saveData->roomManagerItem;
  const std::string names[] = {saved.rmCurrentParentRoomName, saved.rmCurrentRoomItem.roomId,
                               saved.rmLastRoomItem.roomId};
  std::string target = SavedRoomFallback::Choose(names, InRoomsTable, kFirstRoomId);
  GameObject* room = rooms.CreateRoom(target);
  // The retry also reassigns target, so the log lines and RefreshCurrentRoomItem below name the
  // room actually tried last. If target was already the first room, a second attempt is skipped.
  if (room == nullptr && target != kFirstRoomId) room = rooms.CreateRoom(target = std::string(kFirstRoomId));
  // The warning has to precede SaveRoomManagerItem: saved refers to the live record, whose old
  // names are replaced there.
  Debug::LogWarning("GameManager: the saved room '" + saved.rmCurrentParentRoomName + "' (record '" +
                    saved.rmCurrentRoomItem.roomId + "') cannot be built; continuing in " + target);
  if (room == nullptr) {
    Debug::LogError("GameManager: not even the room " + target + " can be built");
    return;
  }
  rooms.CurrentParentRoom = room->ref();
  rooms.CurrentSubRoomRect = Ref<GameObject>();
  rooms.LastParentRoom = rooms.CurrentParentRoom;
  // The current room item is refreshed first, then copied, so the last and current rooms both
  // point at the fallback room.
  rooms.RefreshCurrentRoomItem(target);
  rooms.LastRoomItem = rooms.CurrentRoomItem;
  saveData->roomManagerItem.rmCurrentSubRoomRectName.clear();
  SaveRoomManagerItem();
  ShowRoomName();
  RefreshItemAndObjectInRoom(room->FindChild(room->name()));
  room->SetActive(true);
}

// Runs every frame, so it leaves before the dialog lookup when no notice waits. A dialog that
// cannot be found counts as free.
void GameManager::TellStorageNotices() {
  if (!StorageNoticeBoard::AnyWaiting()) return;
  const GameObject* dialog = GameObject::Find(kMessageDialogPath);
  const bool dialogFree = dialog == nullptr || !dialog->activeInHierarchy();
  if (auto message = StorageNoticeBoard::NextMessage(GameLanguage::IsJapanese(), dialogFree))
    Hooks().DisplayMessage(*message);
}

void GameManager::NewGame() {
  RoomManager* rooms = RoomManager::Instance();
  if (rooms != nullptr) {
    rooms->RemoveAllRooms();
    rooms->LastRoomItem = RoomItem{};
    rooms->RefreshCurrentRoomItem(kFirstRoomId);
    ShowRoomName();
    GameObject* room = rooms->CreateRoom(kFirstRoomId);
    // If the first room cannot be built, the reference is emptied rather than left on a removed
    // room, and the block further down skips showing it.
    rooms->CurrentParentRoom = room != nullptr ? room->ref() : Ref<GameObject>();
  }
  CancelSelectedItemInList(lastSelectedItemIndex);
  selectedItemFlag = false;
  chainSelectedItemFlag = false;
  Show(popupDialog1, false);
  Show(popupDialog2, false);
  Show(popupDialog3, false);
  // The stack is emptied directly instead of through HidePopupArea, which would also start the
  // short touch lock and refresh the move buttons.
  popupItems.clear();
  actionItems.clear();
  // A new game starts clean even without a save to reset: no half-entered puzzle of the last game, and
  // its first message goes into the log even when the last game showed the same one last.
  lastMessages.clear();
  StoredPreferences::DeletePuzzleKeys(Preferences::Current());
  if (rooms != nullptr) {
    rooms->LastParentRoom = rooms->CurrentParentRoom;
    if (GameObject* room = rooms->CurrentParentRoom.Get()) {
      room->SetActive(true);
      RefreshItemAndObjectInRoom(room->FindChild(room->name()));
    }
  }
  // Hints restart from the table's own entries, whereas a continued game goes through
  // RefreshHintInfo to keep its record.
  saveData->hintDatas = HintItems::hintItems;
  Hooks().ResetHintList();
  // The starting room goes into the first save, so that a game saved before its first move continues
  // in the room it was saved in instead of starting over.
  SaveRoomManagerItem();
  if (AutoSave) SaveProcessAtFirst();
}

void GameManager::SaveProcess(bool allInitProcess) {
  SaveProcessor::SaveProcess(saveData ? &*saveData : nullptr, allInitProcess);
}

void GameManager::SaveProcessAtFirst() { SaveProcessor::SaveProcessAtFirst(saveData ? &*saveData : nullptr); }

void GameManager::AllInitProcess() {
  // A record is created when none is loaded, so the pointer passed on is valid.
  if (!saveData) saveData = SaveData{};
  SaveProcessor::AllInitProcess(&*saveData, Preferences::Current());
}

// Each introduction is guarded by its own flag and appears once per record. The first-room message
// waits for that room: a game standing elsewhere leaves keM01 unset, so a later call can still
// show it.
void GameManager::StartProcess() {
  if (!GetGameFlag("keop1")) {
    DisplayStory("story001", std::string(kOpeningStoryBackground));
    for (const char* flag : {"keop1", "ke009G", "ke009GS", "ke026S", "ke030S"}) SetGameFlag(flag, true);
  }
  RoomManager* rooms = RoomManager::Instance();
  if (!GetGameFlag("keM01") && rooms != nullptr && rooms->CurrentRoomId() == kFirstRoomId) {
    DisplayMessages(kPopupNarration, "me_d000001");
    SetGameFlag("keM01", true);
  }
  // Touch is released on every call, whether or not anything was displayed.
  restrictTouchFlag = false;
}

void GameManager::Update() {
  TellStorageNotices();
  CountDownTouchLock();
  CountDownTransition();
  CountDownInterstitial();
  if (Backend::Device().platformName() == "Android" && IsShown(topView) && Input::GetBackKeyDown())
    ButtonClickForFinish();
}

// HidePopupArea starts this timer by setting both flags and zeroing spaceTime. A touch lock set
// without spaceFlag is not timed and stays until other code lifts it.
void GameManager::CountDownTouchLock() {
  if (!spaceFlag || !restrictTouchFlag) return;
  spaceTime += Time::deltaTime();
  if (spaceTime < spaceLimitTime) return;
  spaceFlag = false;
  spaceTime = 0.0f;
  restrictTouchFlag = false;
}

// A value above 0.3 means idle. Once set to 0.3 or less it drains at 0.3 per second, so a start at
// 0.3 runs out after about one second, and the reset to 1.0 makes it idle again.
void GameManager::CountDownInterstitial() {
  if (timeForDisplayInterAd > 0.3f) return;
  timeForDisplayInterAd -= 0.3f * Time::deltaTime();
  if (timeForDisplayInterAd > 0.0f) return;
  // All three views must exist and be hidden. If one is open when the time runs out, the ad is
  // dropped rather than postponed, since the reset below happens either way.
  if (topView && HintDialog && StoryDialog && !IsShown(topView) && !IsShown(HintDialog) && !IsShown(StoryDialog))
    Hooks().ShowInterstitial();
  timeForDisplayInterAd = 1.0f;
}

}  // namespace velmora
