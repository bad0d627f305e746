/*
 * Plays the opening of a touched object and keeps a record of it that can be undone.
 * ObjectActionPlay checks the touch, drops an earlier record of the same object and collider,
 * stores their positions in a new one, then sets the flag, plays the sound and slides or fades the
 * object. RemoveActionItemFromId goes the other way: it lets EndItem restore positions and stop a
 * sound, then erases the record. The records live in the host's list, not here, so other code can
 * change it between calls, and references into it do not survive an erase.
 */
#include "events/object_actions.h"

#include <array>
#include <utility>

#include "effects/object_fader.h"
#include "effects/object_switcher.h"
#include "platform/log.h"

namespace velmora {

namespace {

constexpr std::string_view kSlideAction = "ac015";

// Being listed here is also what makes an id an object action. Keep the written size equal to the
// number of rows: with fewer rows the array would end in empty pairs, and those would match an
// empty id.
constexpr std::array<std::pair<std::string_view, std::string_view>, 30> kActionSounds{{
    {"ac001", "se_openbox1"},     {"ac002", "se_opendrawer"}, {"ac003", "se_opentoilet"},
    {"ac004", "se_openbox1"},     {"ac005", "se_openrefrige1"}, {"ac006", "se_openbox1"},
    {"ac007", "se_opendrawer"},   {"ac008", "se_openrefrige1"}, {"ac009", "se_opendrawer"},
    {"ac010", "se_opendrawer"},   {"ac011", "se_openbox2"},   {"ac012", "se_openbox2"},
    {"ac013", "se_openbox1"},     {"ac014", "se_openbox1"},   {"ac015", "se_putstep"},
    {"ac016", "se_manhole"},      {"ac017", "se_openbox2"},   {"ac018", "se_openbox1"},
    {"ac019", "se_putstep"},      {"ac020", "se_openbox1"},   {"ac021", "se_opendrawer"},
    {"ac022", "se_openbox1"},     {"ac023", "se_opendrawer"}, {"ac024", "se_openbox1"},
    {"ac025", "se_openbox2"},     {"ac026", "se_openbox1"},   {"ac027", "se_opendrawer"},
    {"ac028", "se_openbox1"},     {"ac029", "se_opendrawer"}, {"ac030", "se_putstep"},
}};

void MoveLeft(GameObject& object, float distance) {
  Vector3 position = object.transform().position();
  position.x -= distance;
  object.transform().SetPosition(position);
}

}  // namespace

// The returned view points at a string literal, so it stays valid for the whole run.
std::optional<std::string_view> ObjectActions::ActionSound(std::string_view actionId) {
  for (const auto& [id, sound] : kActionSounds)
    if (id == actionId) return sound;
  return std::nullopt;
}

// An object without either component counts as idle.
bool ObjectActions::IsBusy(const GameObject& object) const {
  const auto* fader = object.GetComponent<ObjectFader>();
  const auto* switcher = object.GetComponent<ObjectSwitcher>();
  return (fader != nullptr && fader->tweenMoving) || (switcher != nullptr && switcher->tweenMoving);
}

// False means the touch was refused and no new record was made. True also covers an id without a
// sound: its record is added, but no flag is set and nothing moves.
bool ObjectActions::ObjectActionPlay(const EventItem& thisEventItem, GameObject* actionObjectTransform,
                                     GameObject* actionColliderTransform) {
  if (actionObjectTransform == nullptr || actionColliderTransform == nullptr ||
      !actionObjectTransform->activeSelf())
    return false;
  if (!thisEventItem.eventRequirementId.empty()) {
    // Refuses only when a different item is selected; with nothing selected this check passes.
    const std::optional<std::string> selected = host_.SelectedItemId();
    if (selected && !selected->empty() && *selected != thisEventItem.eventRequirementId) return false;
  }
  std::vector<ActionItem>& items = host_.ActionItems();
  for (const ActionItem& item : items) {
    if (item.actionObject.Get() != actionObjectTransform || item.actionCollider.Get() != actionColliderTransform)
      continue;
    // Back to the resting place before the positions are stored again below, or repeated slides
    // would add up: an object resting at x = 2 slides to 1, and on the next touch goes back to 2
    // and slides to 1 again, not to 0.
    if (item.actionNeedPosition) {
      actionObjectTransform->transform().SetPosition(item.actionDefaultObjectPosition);
      actionColliderTransform->transform().SetPosition(item.actionDefaultColliderPosition);
    }
    if (IsBusy(*actionObjectTransform)) return false;
    // A copy, because the callee takes the id by reference and erases the very record that holds
    // the string.
    const std::string code = item.actionCode;
    RemoveActionItemFromId(code);  // invalidates `item`
    // The erase has invalidated the loop's iterators, so the walk cannot go on.
    break;
  }

  ActionItem created;
  // The list size plus one, so 3 when two records are present. Numbers can repeat after an erase,
  // so they do not identify a record.
  created.actionNumber = static_cast<int>(items.size()) + 1;
  created.actionObject = actionObjectTransform;
  created.actionCollider = actionColliderTransform;
  // Stored before the slide below, since EndItem puts the object back here.
  created.actionDefaultObjectPosition = actionObjectTransform->transform().position();
  created.actionDefaultColliderPosition = actionColliderTransform->transform().position();
  created.actionCode = thisEventItem.eventId;
  const std::optional<std::string_view> sound = ActionSound(thisEventItem.eventId);
  created.actionNeedPosition = sound && thisEventItem.eventId == kSlideAction;
  // The list receives its own copy; later changes to `created` would not reach it.
  items.push_back(created);
  if (!sound) {
    Debug::Log("ObjectActionPlay: '" + thisEventItem.eventId + "' is not an object action; nothing plays");
    return true;
  }

  // What an action opens stays open: its flag keeps it so on later visits and after Continue (the room rules),
  // and its entry is passed over from now on instead of playing the opening again.
  host_.SetGameFlag(thisEventItem.eventId, true);
  // Opened up close, it is seen open from the room behind at once (the bathroom wall plate and its safe).
  if (host_.IsCloseUpViewOpen()) host_.RefreshCurrentRoom();
  host_.PlaySoundEffect(*sound);
  // The collider slides along so that the touch area stays on the picture. The other actions move
  // nothing and fade the object out instead.
  if (created.actionNeedPosition) {
    MoveLeft(*actionObjectTransform, kSlideDistance);
    MoveLeft(*actionColliderTransform, kSlideDistance);
  } else {
    ObjectFader* fader = actionObjectTransform->GetComponent<ObjectFader>();
    if (fader == nullptr) fader = actionObjectTransform->AddComponent<ObjectFader>();
    fader->FadeOut();
  }
  return true;
}

// Undoes a slide, but not a fade. Object and collider are checked separately because either may be
// gone by the time the action ends.
void ObjectActions::EndItem(const ActionItem& item) {
  if (item.actionNeedPosition) {
    if (GameObject* object = item.actionObject.Get()) object->transform().SetPosition(item.actionDefaultObjectPosition);
    if (GameObject* collider = item.actionCollider.Get())
      collider->transform().SetPosition(item.actionDefaultColliderPosition);
  }
  if (!item.actionSoundCode.empty()) host_.StopSoundEffect(item.actionSoundCode);
}

// Searches from the back, since new records are appended and the newest match is wanted. An
// unknown code changes nothing.
void ObjectActions::RemoveActionItemFromId(const std::string& actionId) {
  std::vector<ActionItem>& items = host_.ActionItems();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (it->actionCode != actionId) continue;
    EndItem(*it);
    // A reverse iterator's base lies one place past its element, hence the step first: for the
    // last of three records, it.base() is the end, while std::next(it).base() is index 2.
    items.erase(std::next(it).base());
    return;
  }
}

}  // namespace velmora
