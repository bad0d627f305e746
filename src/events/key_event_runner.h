#pragma once
// Carries out a key-event row: identifies the touched object, checks the done flag, the object and the
// selected item, then runs the row's steps in order (delayed ones on the host's timed routines), or its
// mismatch behaviour. Delayed steps hold their objects by handle: a step on an object that is gone does nothing.

#include <memory>
#include <string>

#include "data/event_item.h"
#include "data/object_item.h"
#include "events/key_event_host.h"
#include "events/key_event_row.h"
#include "platform/ref.h"

namespace velmora {

class KeyEventRunner {
 public:
  explicit KeyEventRunner(KeyEventHost& host) : host_(host), life_(std::make_shared<bool>(true)) {}

  // True when the event was carried out.
  bool Run(const KeyEventRow& row, const EventItem& eventItem, GameObject* touched);

  // The description fall-back: the record's text in the device language, when it has one.
  void ShowDescription(const ObjectItem* record);
  // The object state key on `target` with `objectId`, set true unless it already is.
  void SetStateKey(GameObject* target, const std::string& objectId);

 private:
  struct Context {
    std::string_view rowId;
    Ref<GameObject> touched, linked1, linked2, background;
    std::string objectId;
    bool removed = false;
  };
  enum class Outcome { Continue, Mismatch, Stop };

  bool Mismatched(const KeyEventRow& row, const ObjectItem* record);
  Outcome RunStep(const KeyEventStep& step, Context& context);
  void RunChange(StepOp op, const Context& context);
  void Schedule(const KeyEventStep& step, const Context& context);

  KeyEventHost& host_;
  std::shared_ptr<bool> life_;  // delayed steps check it, so they do nothing once the runner is gone
};

// EventFader fade-out / fade-in on the object (a fader is added when the object has none).
void FadeOutObject(GameObject* object);
void FadeInObject(GameObject* object);
// The picture's colour set at once to white with that alpha; false when the object has no picture.
bool SetPictureAlpha(GameObject* object, float alpha);

}  // namespace velmora
