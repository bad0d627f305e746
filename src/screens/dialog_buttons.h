#pragma once
// The header's hint and menu buttons and the menu's log button: they open the dialogs of this folder from
// the play screen. The scene wiring binds them to those buttons.

namespace velmora {

class DialogButtons {
 public:
  static constexpr float kLogScrollDelay = 0.1f;

  // "se_bt_menu", a save when saving automatically; a hidden hint dialog is shown and the adverts refreshed.
  static void ButtonClickForHint();
  // The same for the menu, whose log rows are filled first; 0.1 s later an open log page scrolls to its newest
  // entry.
  static void ButtonClickForMenu();
  // "se_button1", the log page slides in, scrolls to its newest entry 0.1 s later, adverts refreshed.
  static void ButtonClickForLog();
};

}  // namespace velmora
