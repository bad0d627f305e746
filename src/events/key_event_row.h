#pragma once
// One key event that follows the common pattern, as data: which object and item it wants, the steps it
// takes in order when they match, and what it does when they do not. KeyEventRunner carries rows out.

#include <initializer_list>
#include <string_view>
#include <vector>

#include "events/touched_object.h"

namespace velmora {

enum class StepOp {
  RemoveSelectedItem,  // RemoveKeyItem on the required item; the result is remembered
  OnlyIfRemoved,       // a failed removal: the mismatch behaviour, return false
  StopUnlessRemoved,   // a failed removal: return false, nothing more
  Sound,               // arg: sound key
  Message,             // arg: message id (type 0)
  SetDoneFlag,         // the row's own id
  SetFlag,             // arg: flag key
  ClearFlag,           // arg: flag key
  StateKeyTouched,     // the state key on the touched object
  StateKeyLinkedBackground,
  StateKeyLinked1,
  FadeOutTouched,
  FadeInTouched,
  HideTouched,
  TouchedAlpha0,
  TouchedAlpha1,
  FadeOutLinked1,
  FadeOutLinked2,
  Linked1Alpha0,
  Linked1Alpha1,
  Linked2Alpha1,
  FadeOutLinkedBackground,
  FadeOutLinked1Grandparent,
  RemoveNamedItem,     // arg: item id, removed when held
  Refresh,
  AutoCloseView,       // arg: spare id, closed 3 s later
};

struct KeyEventStep {
  StepOp op;
  std::string_view arg{};
  float delay = 0.0f;                       // > 0: run later, on the game manager's routine
  std::vector<std::string_view> whenAll{};  // flags that must all be true when the step runs
  bool onlyWhileViewOpen = false;           // skipped once the close-up view has been closed
};

enum class Mismatch {
  Description,  // the touched object's description
  Silent,
  Message,      // mismatchMessage
};

struct KeyEventRow {
  std::string_view id;
  PictureSource picture = PictureSource::None;
  std::string_view objectId{};      // expected record (with a picture source)
  std::string_view requiredItem{};  // empty: any selection, or none
  std::vector<KeyEventStep> steps;
  Mismatch mismatch = Mismatch::Description;
  std::string_view mismatchMessage{};
  std::string_view mismatchSound{};  // played before the mismatch behaviour
  // The mismatch message is also shown when the event is done or the object has no record.
  bool mismatchWhenDone = false;
  // Shown instead when the event is done, where the mismatch message would no longer be true.
  std::string_view doneMessage{};
  // A second record the item may be used on, where the drawing offers two places for it (the stool goes on the
  // floor under the bathroom shelf or is held up to the shelf itself).
  std::string_view alsoObjectId{};
};

}  // namespace velmora
