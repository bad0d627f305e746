#pragma once
// DialogHost: what the hint dialog, the menu, the story viewer and the item bar ask of the game around
// them. The default host forwards to the game manager (and, for the message dialog, to the game
// controller's hooks); tests put a host of their own in its place.

#include <string>
#include <string_view>
#include <vector>

#include "data/hint_item.h"
#include "persistence/log_item.h"

namespace velmora {

class GameObject;

class DialogHost {
 public:
  virtual ~DialogHost() = default;

  // The host in use: the one given to Override, else the game manager's.
  static DialogHost& Current();
  // Puts `host` in place of the default (nullptr restores it). The caller keeps it alive meanwhile.
  static void Override(DialogHost* host);

  virtual void PlaySoundEffect(std::string_view key);
  // The one-line message dialog; false when there is none to show it.
  virtual bool DisplayMessage(const std::string& text);
  virtual void RefreshAdView();
  // The save record's hint list and log; nullptr while there is no record.
  virtual std::vector<HintItem>* HintList();
  virtual const std::vector<LogItem>* LogList();
  // Writes the save file at once after an unlock; false when nothing was written (no record, or the
  // write failed: the unlock stays in the record and goes with the next save).
  virtual bool SaveUnlockedHint();
  // Saves from play when the game saves automatically.
  virtual void AutoSaveGame();
  // The hint and menu dialogs of the play screen; nullptr when the scene has none.
  virtual GameObject* HintDialog();
  virtual GameObject* MenuDialog();
  // The game manager's close steps of the two dialogs.
  virtual void CloseHintDialog();
  virtual void CloseMenuDialog();
  virtual void ClosePopupDialogStory(const std::string& storyId);
  virtual void OnChangedScrollByScroll(float position);
  // The item bar's last page (its first visible slot when the last item sits in the last visible slot);
  // -1 when there is no game to ask, and the bar is not held back.
  virtual int ItemBarLastPage();
  // The game's flags and held items, for the solved marks of the hint list; false while there is no game.
  virtual bool GameFlag(const std::string& key);
  virtual bool HoldsItem(const std::string& itemId);
  virtual void TouchItemInList(int index);
};

}  // namespace velmora
