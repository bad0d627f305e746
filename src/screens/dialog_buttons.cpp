/*
 * Handles presses of the hint, menu and log buttons through the current DialogHost. The hint and
 * menu presses save before they look at the dialog, so a press while it is already open still
 * plays the sound and saves, then stops. Otherwise the dialog's content is brought up to date
 * while it is hidden, and only then is it shown.
 */
#include "screens/dialog_buttons.h"

#include "platform/delay.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ref.h"
#include "screens/dialog_host.h"
#include "screens/menu_controller.h"
#include "screens/select_hint_controller.h"

namespace velmora {
namespace {

MenuController* MenuOf(GameObject* dialog) {
  // The true argument includes inactive objects, which is needed because the menu button asks
  // while the dialog is still hidden.
  MenuController* menu = dialog != nullptr ? dialog->GetComponentInChildren<MenuController>(true) : nullptr;
  if (dialog != nullptr && menu == nullptr) Debug::LogWarning("DialogButtons: the menu dialog has no MenuController");
  return menu;
}

// The routine lives on the menu itself, so it ends with the dialog.
void ScrollLogSoon(MenuController& menu) {
  Ref<MenuController> handle(&menu);
  velmora::DelayMethod(menu, DialogButtons::kLogScrollDelay, [handle] {
    // The handle is asked again after the delay, as the menu may be gone by then.
    if (MenuController* target = handle.Get()) target->ResetScrollPositionForLogListView();
  });
}

}  // namespace

void DialogButtons::ButtonClickForHint() {
  DialogHost& host = DialogHost::Current();
  host.PlaySoundEffect("se_bt_menu");
  host.AutoSaveGame();
  GameObject* dialog = host.HintDialog();
  if (dialog == nullptr || dialog->activeInHierarchy()) return;
  if (SelectHintController* hints = dialog->GetComponentInChildren<SelectHintController>(true)) hints->RefreshSolvedMarks();
  dialog->SetActive(true);
  host.RefreshAdView();
}

void DialogButtons::ButtonClickForMenu() {
  DialogHost& host = DialogHost::Current();
  host.PlaySoundEffect("se_bt_menu");
  host.AutoSaveGame();
  GameObject* dialog = host.MenuDialog();
  if (dialog == nullptr || dialog->activeInHierarchy()) return;
  if (MenuController* menu = MenuOf(dialog)) {
    menu->UpdateLogList();
    ScrollLogSoon(*menu);
  }
  dialog->SetActive(true);
  host.RefreshAdView();
}

void DialogButtons::ButtonClickForLog() {
  DialogHost& host = DialogHost::Current();
  host.PlaySoundEffect("se_button1");
  // No check for an open dialog here: the log button sits inside the menu, so the menu is already
  // showing.
  if (MenuController* menu = MenuOf(host.MenuDialog())) {
    menu->RefreshLogListView();
    ScrollLogSoon(*menu);
  }
  host.RefreshAdView();
}

}  // namespace velmora
