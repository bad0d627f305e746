/*
 * Passes the dialogs' requests on to the game manager, which is looked up afresh for each request.
 * When it is gone, a request has no effect or answers null, false or -1, so callers need no check
 * of their own for a missing game. Messages and advert refreshes go one step further, through the
 * manager's controllerHooks function to the game controller. Current chooses between this default
 * host and one set by Override.
 */
#include "screens/dialog_host.h"

#include "game/game_controller_hooks.h"
#include "game/game_manager.h"
#include "persistence/save_processor.h"
#include "platform/log.h"

namespace velmora {
namespace {

// Null means the default host answers; the pointer is not owned here.
DialogHost* overridden = nullptr;

// Asked without the singleton's error line: a dialog may outlive the game manager at scene end.
GameManager* Manager() { return GameManager::HasInstance() ? GameManager::Instance() : nullptr; }

}  // namespace

DialogHost& DialogHost::Current() {
  // Created at the first call and kept until the program ends, so lifting an override needs no
  // rebuilding.
  static DialogHost gameManagerHost;
  return overridden != nullptr ? *overridden : gameManagerHost;
}

void DialogHost::Override(DialogHost* host) { overridden = host; }

void DialogHost::PlaySoundEffect(std::string_view key) {
  if (GameManager* manager = Manager()) manager->PlaySoundEffect(key);
}

bool DialogHost::DisplayMessage(const std::string& text) {
  GameManager* manager = Manager();
  // There are three ways to end up with null: no manager, no hook function set (GameController
  // clears it in OnDestroy), or a hook function that finds no controller.
  GameControllerHooks* hooks = manager != nullptr && manager->controllerHooks ? manager->controllerHooks() : nullptr;
  if (hooks == nullptr) {
    Debug::LogWarning("Dialogs: no message dialog to show \"" + text + "\"");
    return false;
  }
  hooks->DisplayMessage(text);
  return true;
}

void DialogHost::RefreshAdView() {
  GameManager* manager = Manager();
  GameControllerHooks* hooks = manager != nullptr && manager->controllerHooks ? manager->controllerHooks() : nullptr;
  // Stays silent without hooks, unlike DisplayMessage, where the player would miss a text.
  if (hooks != nullptr) hooks->RefreshAdView();
}

std::vector<HintItem>* DialogHost::HintList() {
  GameManager* manager = Manager();
  // Points into the save record itself, so changes made through it are changes to what gets saved.
  // Ask again rather than keep the pointer, since it is valid only as long as the record's list.
  return manager != nullptr && manager->saveData ? &manager->saveData->hintDatas : nullptr;
}

const std::vector<LogItem>* DialogHost::LogList() {
  GameManager* manager = Manager();
  return manager != nullptr && manager->saveData ? &manager->saveData->logDatas : nullptr;
}

bool DialogHost::SaveUnlockedHint() {
  GameManager* manager = Manager();
  if (manager == nullptr || !manager->saveData) {
    Debug::LogWarning("Dialogs: no save record to write the unlock to");
    return false;
  }
  // The unlock stays in the record either way: every later save writes it again until one succeeds.
  if (SaveProcessor::SaveUnlockedHint(&*manager->saveData)) return true;
  Debug::LogError("Dialogs: the unlock could not be saved; it is kept and saved again with the next save");
  return false;
}

void DialogHost::AutoSaveGame() {
  GameManager* manager = Manager();
  // With AutoSave off this does nothing, so buttons can call it on every press.
  if (manager != nullptr && manager->AutoSave) manager->SaveProcess(false);
}

GameObject* DialogHost::HintDialog() {
  GameManager* manager = Manager();
  return manager != nullptr ? manager->HintDialog.Get() : nullptr;
}

GameObject* DialogHost::MenuDialog() {
  GameManager* manager = Manager();
  return manager != nullptr ? manager->MenuDialog.Get() : nullptr;
}

void DialogHost::CloseHintDialog() {
  if (GameManager* manager = Manager()) manager->ButtonClickForHintClose();
}

void DialogHost::CloseMenuDialog() {
  if (GameManager* manager = Manager()) manager->ButtonClickForMenuClose();
}

void DialogHost::ClosePopupDialogStory(const std::string& storyId) {
  if (GameManager* manager = Manager()) manager->ClosePopupDialogStory(storyId);
}

void DialogHost::OnChangedScrollByScroll(float position) {
  if (GameManager* manager = Manager()) manager->OnChangedScrollByScroll(position);
}

int DialogHost::ItemBarLastPage() {
  GameManager* manager = Manager();
  return manager != nullptr ? manager->LastFirstItemSlot() : -1;
}

bool DialogHost::GameFlag(const std::string& key) {
  GameManager* manager = Manager();
  return manager != nullptr && manager->GetGameFlag(key);
}

bool DialogHost::HoldsItem(const std::string& itemId) {
  GameManager* manager = Manager();
  if (manager == nullptr || !manager->saveData) return false;
  // The first match settles it, so an item listed twice makes no difference.
  for (const KeyItem& held : manager->saveData->itemDatas)
    if (held.keyId == itemId) return true;
  return false;
}

void DialogHost::TouchItemInList(int index) {
  if (GameManager* manager = Manager()) manager->TouchItemInList(index);
}

}  // namespace velmora
