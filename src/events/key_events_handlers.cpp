// KeyEvents: the events whose steps depart from the common pattern.
#include <array>
#include <utility>

#include "effects/picture_color.h"
#include "effects/touch_point.h"
#include "events/key_event_catalogue.h"
#include "events/key_events.h"
#include "events/touched_object.h"
#include "platform/log.h"

namespace velmora {

namespace {

// The order carries meaning: CallKeyEvent009 takes a smaller index as a higher floor when it works
// out the direction of travel. Each letter is also the suffix of that floor's flags, such as
// ke008C and ke009C.
constexpr std::string_view kFloors = "ABCDEFG";  // top to bottom

std::string FloorFlag(char floor) { return std::string("ke009") + floor; }

// The exact float comparison means that a picture part-way through a fade, or tinted at all, does
// not count. An empty reference or an object without a picture color gives false too.
bool ShowsOpaqueWhite(const Ref<GameObject>& object) {
  const GameObject* o = object.Get();
  if (o == nullptr) return false;
  const std::optional<Color> color = GetPictureColor(*o);
  return color && color->r == 1.0f && color->g == 1.0f && color->b == 1.0f && color->a == 1.0f;
}

// Null is accepted so that the result of a child lookup can be passed straight in.
void MoveUp(GameObject* object, float distance) {
  if (object == nullptr) return;
  Vector3 position = object->transform().position();
  position.y += distance;
  object->transform().SetPosition(position);
}

}  // namespace

// Works in two ways on the touched object: item006 on object002 runs the ke003 row, while any
// other tap on a recorded object raises it by one unit, once. Both ways end with ke001 set, and
// that flag blocks the raise from then on.
bool KeyEvents::CallKeyEvent001(const EventItem& thisEventItem, GameObject* objectTransform) {
  const ObjectItem* record = FindTouchedObjectRecord(objectTransform, PictureSource::Sprite);
  const std::optional<std::string> selected = host_.SelectedItemId();
  // An empty optional never equals a string, so a tap with nothing selected falls through to the
  // raise. This branch stands before the ke001 check, so the item still works on an object that
  // was raised earlier.
  if (selected == "item006" && record != nullptr && record->objectId == "object002") {
    // Prying the panel off ends the tap: the wall safe it uncovers opens on the next one, not under the
    // break message.
    const bool broke = RunRow("ke003", thisEventItem, objectTransform);
    host_.SetGameFlag("ke001", true);
    return broke;
  }
  if (record == nullptr || host_.GetGameFlag("ke001")) return false;
  MoveUp(objectTransform, 1.0f);
  // The touch point is looked up beside the object, under the same parent, and goes up by the same
  // distance so that the two stay aligned.
  if (objectTransform != nullptr && objectTransform->parent() != nullptr)
    MoveUp(objectTransform->parent()->FindChild(kTouchPointName), 1.0f);
  host_.PlaySoundEffect("se_putstep");
  host_.SetGameFlag("ke001", true);
  return true;
}

// The click sounds on every press, even when the press is then refused. Without gimmick003 only a
// message follows.
bool KeyEvents::CallKeyEvent007(GameObject* objectTransform) {
  host_.PlaySoundEffect("se_switch1");
  if (host_.GetGameFlag("ke007")) return false;
  if (!host_.GetGameFlag("gimmick003")) {
    host_.DisplayMessages(0, "me_d000027");
    return false;
  }
  // Set before the delay rather than inside it, so that a second press within that second cannot
  // start another arrival.
  host_.SetGameFlag("ke007", true);
  // The delayed step holds a Ref instead of the raw pointer, because the object can be destroyed
  // before the second is over and only the Ref can tell.
  const Ref<GameObject> touched = objectTransform;
  Later(1.0f, [this, touched] {
    host_.PlaySoundEffect("se_elevatordown");
    // Only the fade needs the door: when the room was left meanwhile the car still arrives and says so.
    if (!touched.WasDestroyed()) FadeOutObject(touched.Get());
    host_.DisplayMessages(0, "me_d000026");
  });
  return true;
}

// Each of the six items is used up to set one ke008 floor flag, which CallKeyEvent009 demands
// before it travels to that floor; item013, for example, opens floor E. G has no row because it
// needs no flag. The result tells whether the item was really removed.
bool KeyEvents::CallKeyEvent008() {
  struct Barcode {
    std::string_view item, message, flag;
  };
  static constexpr std::array<Barcode, 6> kBarcodes{{{"item013", "me_d000028", "ke008E"},
                                                     {"item020", "me_d000029", "ke008C"},
                                                     {"item024", "me_d000030", "ke008A"},
                                                     {"item033", "me_d000031", "ke008D"},
                                                     {"item039", "me_d000032", "ke008F"},
                                                     {"item042", "me_d000033", "ke008B"}}};
  if (host_.GetGameFlag("ke008")) return false;
  const std::optional<std::string> selected = host_.SelectedItemId();
  if (!selected) {
    host_.DisplayMessages(0, "me_d000035");
    return false;
  }
  const Barcode* barcode = nullptr;
  for (const Barcode& candidate : kBarcodes)
    if (candidate.item == *selected) barcode = &candidate;
  if (barcode == nullptr) {
    host_.DisplayMessages(0, "me_d000034");
    return false;
  }
  host_.DisplayMessages(0, barcode->message);
  // Must come before the loop that checks all six flags, or the last barcode would not count
  // itself and ke008 would stay unset.
  host_.SetGameFlag(std::string(barcode->flag), true);
  const bool removed = host_.RemoveKeyItem(*selected);
  host_.PlaySoundEffect("se_barcode");
  bool allRead = true;
  for (const Barcode& each : kBarcodes) allRead = allRead && host_.GetGameFlag(std::string(each.flag));
  if (allRead) {
    host_.SetGameFlag("ke008", true);
    host_.RemoveKeyItem("item012");  // usually gone already with the last screw
  }
  host_.RefreshCurrentRoom();
  return removed;
}

// Sends the elevator to `floor`. An unknown letter, the floor it already stands on and a floor
// without its barcode flag are refused, each after the click.
bool KeyEvents::CallKeyEvent009(char floor) {
  host_.PlaySoundEffect("se_switch1");
  const std::size_t index = kFloors.find(floor);
  if (index == std::string_view::npos) {
    Debug::LogError(std::string("CallKeyEvent009: no floor '") + floor + "'");
    return false;
  }
  if (host_.GetGameFlag(FloorFlag(floor))) return false;
  if (floor != 'G' && !host_.GetGameFlag(std::string("ke008") + floor)) {
    host_.DisplayMessages(0, "me_d000036");
    return false;
  }
  // Up unless the elevator stands on a floor above this one.
  bool up = floor != 'G';
  // Reads the old floor flags, so it has to run before they are rewritten below. Going from C to
  // E, the floors above E are A to D and ke009C is set, so the elevator goes down; from E to C,
  // neither A nor B is set, so it goes up. For G the loop does not run at all.
  for (std::size_t above = 0; above < index && up; ++above)
    if (host_.GetGameFlag(FloorFlag(kFloors[above]))) up = false;
  // Sets the chosen floor and clears the other six, so one floor flag at most is set;
  // CallKeyEvent010 relies on this to find the exit.
  for (char each : kFloors) host_.SetGameFlag(FloorFlag(each), each == floor);
  host_.RefreshCurrentRoom();
  // The "S" flags follow only after the refresh is requested, so at that call they still hold
  // their previous values while the plain floor flags are already new.
  for (char each : kFloors) host_.SetGameFlag(FloorFlag(each) + "S", each == floor);
  elevator_.MoveElevator(up);
  return true;
}

bool KeyEvents::CallKeyEvent010() {
  static constexpr std::array<std::pair<char, std::string_view>, 7> kExits{{{'G', "bg_game01_04"},
                                                                           {'F', "bg_game02_01"},
                                                                           {'E', "bg_game03_01"},
                                                                           {'D', "bg_game04_01"},
                                                                           {'C', "bg_game05_01"},
                                                                           {'B', "bg_game06_01"},
                                                                           {'A', "bg_game07_01"}}};
  // The first floor flag found set decides the room. With none set, the elevator has not been sent
  // anywhere yet and the result is false.
  for (const auto& [floor, room] : kExits) {
    if (!host_.GetGameFlag(FloorFlag(floor))) continue;
    host_.MoveMainRoom(std::string(room));
    return true;
  }
  return false;
}

// Flips a two-state switch on object056 until ke017 locks it. The touched picture and the linked
// one are always given opposite alpha: the first press stores ke017S as true and shows the touched
// one, the next press reverses both.
bool KeyEvents::CallKeyEvent017(const EventItem& thisEventItem, GameObject* objectTransform) {
  const ObjectItem* record = FindTouchedObjectRecord(objectTransform, PictureSource::Image);
  if (record == nullptr || record->objectId != "object056" || host_.GetGameFlag("ke017")) return false;
  host_.PlaySoundEffect("se_switch1");
  const bool on = !host_.GetGameFlag("ke017S");
  host_.SetGameFlag("ke017S", on);
  SetPictureAlpha(objectTransform, on ? 1.0f : 0.0f);
  SetPictureAlpha(thisEventItem.eventLinkedObject1.Get(), on ? 0.0f : 1.0f);
  return true;
}

// Exchanges item037 for item038, once. The old item is taken first, and if that fails nothing has
// changed yet.
bool KeyEvents::CallKeyEvent027() {
  if (host_.GetGameFlag("ke027") || host_.SelectedItemId() != "item037") return false;
  if (!host_.RemoveKeyItem("item037")) return false;
  if (!host_.AddKeyItem("item038", true, false)) {
    // Never leave the player with neither item: the one taken is given back.
    Debug::LogWarning("CallKeyEvent027: item038 could not be added; item037 is given back");
    host_.AddKeyItem("item037", true, false);
    return false;
  }
  host_.OpenPopupArea();
  // Set only after the exchange has succeeded, so a failed attempt can be repeated.
  host_.SetGameFlag("ke027", true);
  return true;
}

// Either linked picture at full white is enough to hide both. Once both are at alpha 0 the test
// fails, so a repeated call returns false. Nothing is hidden once ke031A is set.
bool KeyEvents::CallKeyEvent032(const EventItem& thisEventItem) {
  if (host_.GetGameFlag("ke031A")) return false;
  if (!ShowsOpaqueWhite(thisEventItem.eventLinkedObject1) && !ShowsOpaqueWhite(thisEventItem.eventLinkedObject2))
    return false;
  SetPictureAlpha(thisEventItem.eventLinkedObject1.Get(), 0.0f);
  SetPictureAlpha(thisEventItem.eventLinkedObject2.Get(), 0.0f);
  return true;
}

// The same rule as in CallKeyEvent032 for a single linked picture, with ke036 as the flag that
// stops it.
bool KeyEvents::CallKeyEvent037(const EventItem& thisEventItem) {
  if (host_.GetGameFlag("ke036") || !ShowsOpaqueWhite(thisEventItem.eventLinkedObject1)) return false;
  SetPictureAlpha(thisEventItem.eventLinkedObject1.Get(), 0.0f);
  return true;
}

// Starts the way to the ending once both ke041 and gimmick021 are set. Touch is locked and the
// controls are put away first, so that the player cannot act during the seconds before GoEnding.
bool KeyEvents::CallKeyEvent042() {
  if (!host_.GetGameFlag("ke041") || !host_.GetGameFlag("gimmick021")) return false;
  host_.PlayGameMusic("bgm_game02");
  host_.RestrictTouch();
  host_.PlaySoundEffect("se_move_main");
  host_.HideHeaderAndFooter();
  host_.CloseAllAdView();
  host_.HideHeaderAndFooterAdAreas();
  host_.CloseAllMoveButtons();
  // Both delays are scheduled now and run side by side: the fade starts at 3.5 seconds and the
  // ending at 7.0, which leaves the fade 3.5 seconds, not 7.
  Later(3.5f, [this] { host_.StartFadeAnimation(FadeAnimation::FADE_OUT_SL); });
  Later(7.0f, [this] { host_.GoEnding(); });
  return true;
}

}  // namespace velmora
