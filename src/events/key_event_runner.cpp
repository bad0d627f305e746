/*
 * Turns a row of data into calls on the host. Run settles whether the row applies, packs the
 * touched object, linked objects and record id into one Context, and walks the steps with it.
 * RunStep deals with flags, items and feedback and passes purely visual ops on to RunChange. The
 * removal result travels between steps in the Context, so a step that tests it must come after the
 * one that removes. A delayed step works on a copy of that Context and meets its conditions again
 * when its time comes.
 */
#include "events/key_event_runner.h"

#include "effects/event_fader.h"
#include "effects/picture_color.h"
#include "events/touched_object.h"
#include "platform/log.h"

namespace velmora {

namespace {

// Reuses a component already on the object, so repeated fades share one fader instead of piling up
// several.
template <typename T>
T& ComponentOf(GameObject& object) {
  if (T* existing = object.GetComponent<T>()) return *existing;
  return *object.AddComponent<T>();
}

// A missing object, parent or grandparent gives nullptr, which FadeOutObject ignores.
GameObject* Grandparent(GameObject* object) {
  GameObject* parent = object != nullptr ? object->parent() : nullptr;
  return parent != nullptr ? parent->parent() : nullptr;
}

}  // namespace

void FadeOutObject(GameObject* object) {
  if (object != nullptr) ComponentOf<EventFader>(*object).FadeOut();
}

void FadeInObject(GameObject* object) {
  if (object != nullptr) ComponentOf<EventFader>(*object).FadeIn();
}

bool SetPictureAlpha(GameObject* object, float alpha) {
  return object != nullptr && SetPictureColor(*object, Color{1.0f, 1.0f, 1.0f, alpha});
}

bool KeyEventRunner::Run(const KeyEventRow& row, const EventItem& eventItem, GameObject* touched) {
  // Tested before the record lookup, so the done line appears even when the touched object yields
  // no record. It also takes precedence over mismatchWhenDone.
  if (!row.doneMessage.empty() && host_.GetGameFlag(std::string(row.id))) {
    host_.DisplayMessages(0, row.doneMessage);
    return false;
  }
  const ObjectItem* record = nullptr;
  if (row.picture != PictureSource::None) {
    record = FindTouchedObjectRecord(touched, row.picture);
    if (record == nullptr) {
      // With no record, a Description mismatch has no text to show; only the mismatch sound or a
      // Message mismatch can be noticed here.
      if (row.mismatchWhenDone) Mismatched(row, nullptr);
      return false;
    }
  }
  if (host_.GetGameFlag(std::string(row.id))) {
    if (row.mismatchWhenDone) Mismatched(row, record);
    return false;
  }
  const std::optional<std::string> selected = host_.SelectedItemId();
  const bool itemMatches = row.requiredItem.empty() || (selected && *selected == row.requiredItem);
  // A row without a picture source has no record and accepts whatever object was touched.
  const bool objectMatches = record == nullptr || record->objectId == row.objectId ||
                             (!row.alsoObjectId.empty() && record->objectId == row.alsoObjectId);
  if (!itemMatches || !objectMatches) return Mismatched(row, record);

  Context context{row.id, touched, eventItem.eventLinkedObject1, eventItem.eventLinkedObject2,
                  host_.LinkedBackgroundObject(), record != nullptr ? record->objectId : std::string()};
  for (const KeyEventStep& step : row.steps) {
    if (step.delay > 0.0f) {
      // The loop does not wait: a step with delay 1.0 followed by one with delay 0 runs second.
      // The outcome of a delayed step is dropped, so OnlyIfRemoved and StopUnlessRemoved can halt
      // a row only when they have no delay.
      Schedule(step, context);
      continue;
    }
    const Outcome outcome = RunStep(step, context);
    // Steps that ran before this one are not undone, so a removal check belongs ahead of any
    // change that depends on it.
    if (outcome == Outcome::Mismatch) return Mismatched(row, record);
    if (outcome == Outcome::Stop) return false;
  }
  return true;
}

// The result is false in every case, so Run can return this call directly as "not carried out".
bool KeyEventRunner::Mismatched(const KeyEventRow& row, const ObjectItem* record) {
  if (!row.mismatchSound.empty()) host_.PlaySoundEffect(row.mismatchSound);
  if (row.mismatch == Mismatch::Description) ShowDescription(record);
  if (row.mismatch == Mismatch::Message) host_.DisplayMessages(0, row.mismatchMessage);
  return false;
}

void KeyEventRunner::ShowDescription(const ObjectItem* record) {
  if (record == nullptr) return;
  const std::string text = ObjectDescription(*record);
  if (!text.empty()) host_.AddDescriptionPopup(text);
}

void KeyEventRunner::SetStateKey(GameObject* target, const std::string& objectId) {
  const std::optional<std::string> key = ObjectStateKey(target, objectId);
  if (!key) {
    Debug::LogWarning("Key event: no object state key for '" + (target != nullptr ? target->path() : "none") +
                      "' (the object is missing or not under a picture rectangle)");
    return;
  }
  // Reads first and writes only when the flag is still false, so repeating the step causes no
  // second write.
  if (!host_.GetGameFlag(*key)) host_.SetGameFlag(*key, true);
}

// Conditions are read when the step runs, which for a delayed step is after its delay. An unmet
// condition skips just this step and yields Continue, even for OnlyIfRemoved.
KeyEventRunner::Outcome KeyEventRunner::RunStep(const KeyEventStep& step, Context& context) {
  for (std::string_view flag : step.whenAll)
    if (!host_.GetGameFlag(std::string(flag))) return Outcome::Continue;
  if (step.onlyWhileViewOpen && !host_.IsCloseUpViewOpen()) return Outcome::Continue;
  switch (step.op) {
    case StepOp::RemoveSelectedItem:
      // With nothing selected, context.removed keeps its earlier value, initially false, and a
      // following check then fails.
      if (const std::optional<std::string> selected = host_.SelectedItemId())
        context.removed = host_.RemoveKeyItem(*selected);
      break;
    case StepOp::OnlyIfRemoved:
      return context.removed ? Outcome::Continue : Outcome::Mismatch;
    case StepOp::StopUnlessRemoved:
      return context.removed ? Outcome::Continue : Outcome::Stop;
    case StepOp::Sound: host_.PlaySoundEffect(step.arg); break;
    case StepOp::Message: host_.DisplayMessages(0, step.arg); break;
    case StepOp::SetDoneFlag: host_.SetGameFlag(std::string(context.rowId), true); break;
    case StepOp::SetFlag: host_.SetGameFlag(std::string(step.arg), true); break;
    case StepOp::ClearFlag: host_.SetGameFlag(std::string(step.arg), false); break;
    case StepOp::StateKeyTouched: SetStateKey(context.touched.Get(), context.objectId); break;
    case StepOp::StateKeyLinkedBackground: SetStateKey(context.background.Get(), context.objectId); break;
    case StepOp::StateKeyLinked1: SetStateKey(context.linked1.Get(), context.objectId); break;
    // The result is ignored and context.removed stays as it was, so a later removal check still
    // refers to the selected item.
    case StepOp::RemoveNamedItem: host_.RemoveKeyItem(std::string(step.arg)); break;
    case StepOp::Refresh: host_.RefreshCurrentRoom(); break;
    case StepOp::AutoCloseView: host_.AutoClosePopupDialog2(std::string(step.arg), 3.0f); break;
    default: RunChange(step.op, context); break;
  }
  return Outcome::Continue;
}

// Handles are resolved here, at the moment of the change. An object that has gone gives nullptr,
// which every helper used below accepts.
void KeyEventRunner::RunChange(StepOp op, const Context& context) {
  GameObject* touched = context.touched.Get();
  switch (op) {
    case StepOp::FadeOutTouched: FadeOutObject(touched); break;
    case StepOp::FadeInTouched: FadeInObject(touched); break;
    case StepOp::HideTouched:
      if (touched != nullptr) touched->SetActive(false);
      break;
    case StepOp::TouchedAlpha0: SetPictureAlpha(touched, 0.0f); break;
    case StepOp::TouchedAlpha1: SetPictureAlpha(touched, 1.0f); break;
    case StepOp::FadeOutLinked1: FadeOutObject(context.linked1.Get()); break;
    case StepOp::FadeOutLinked2: FadeOutObject(context.linked2.Get()); break;
    case StepOp::Linked1Alpha0: SetPictureAlpha(context.linked1.Get(), 0.0f); break;
    case StepOp::Linked1Alpha1: SetPictureAlpha(context.linked1.Get(), 1.0f); break;
    case StepOp::Linked2Alpha1: SetPictureAlpha(context.linked2.Get(), 1.0f); break;
    case StepOp::FadeOutLinkedBackground: FadeOutObject(context.background.Get()); break;
    case StepOp::FadeOutLinked1Grandparent: FadeOutObject(Grandparent(context.linked1.Get())); break;
    default: break;
  }
}

void KeyEventRunner::Schedule(const KeyEventStep& step, const Context& context) {
  // The weak pointer is tested before `this` is used, because the host may call back after the
  // runner has been destroyed.
  std::weak_ptr<bool> alive = life_;
  // Step and context are copied, but their string views still point at the row's text, which must
  // therefore outlive the delay. The lambda is mutable because RunStep takes a Context it can
  // change.
  host_.DelayMethod(step.delay, [this, alive, step, context = Context(context)]() mutable {
    if (!alive.expired()) RunStep(step, context);
  });
}

}  // namespace velmora
