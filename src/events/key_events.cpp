// KeyEvents: dispatch by id, object actions and the events carried out as catalogue rows.
#include "events/key_events.h"

#include <algorithm>
#include <array>
#include <vector>

#include "events/key_event_catalogue.h"
#include "platform/log.h"

namespace velmora {

namespace {

// The order here is also the order of KeyEventIds and Bindings. The array size is fixed, so adding
// an id means raising 55 as well. ke027 and ke041S are absent because they have direct entry
// points, so CallKeyEvent does not recognise them.
constexpr std::array<std::string_view, 55> kKeyEventIds{
    "ke001",  "ke002",  "ke003",  "ke004",  "ke004S", "ke005A", "ke005B", "ke005C", "ke006A", "ke006B", "ke006C",
    "ke006D", "ke007",  "ke008",  "ke009A", "ke009B", "ke009C", "ke009D", "ke009E", "ke009F", "ke009G", "ke010",
    "ke012",  "ke013",  "ke014",  "ke015",  "ke016",  "ke017",  "ke018",  "ke019",  "ke020",  "ke021",  "ke022",
    "ke023",  "ke024",  "ke025A", "ke025B", "ke026",  "ke026S", "ke028",  "ke029",  "ke030",  "ke031A", "ke031B",
    "ke032",  "ke033",  "ke034",  "ke035",  "ke036",  "ke037",  "ke038",  "ke039",  "ke040",  "ke041",  "ke042"};


}  // namespace

KeyEvents::KeyEvents(KeyEventHost& host)
    : host_(host), runner_(host), actions_(host), elevator_(host), life_(std::make_shared<bool>(true)) {}

std::span<const std::string_view> KeyEvents::KeyEventIds() { return kKeyEventIds; }

bool KeyEvents::IsKeyEventId(std::string_view id) {
  return std::find(kKeyEventIds.begin(), kKeyEventIds.end(), id) != kKeyEventIds.end();
}

// The table is built on the first call and kept, so the returned span stays valid. Handlers take
// the KeyEvents object as a parameter instead of capturing one, which lets all instances share the
// table.
std::span<const KeyEvents::Binding> KeyEvents::Bindings() {
  // Every id is bound: the custom handlers by name, the rest to their catalogue row.
  static const std::vector<Binding> bindings = [] {
    std::vector<Binding> list;
    for (std::string_view id : kKeyEventIds) {
      // The default for each id, replaced below where a handler of its own exists. Without a
      // replacement the id needs a catalogue row, or RunRow logs an error. Capturing the view is
      // fine since it points at a string literal.
      Handler handler = [id](KeyEvents& self, const EventItem& item, GameObject* touched) {
        return self.RunRow(id, item, touched);
      };
      if (id == "ke001") handler = [](KeyEvents& s, const EventItem& i, GameObject* t) { return s.CallKeyEvent001(i, t); };
      if (id == "ke007") handler = [](KeyEvents& s, const EventItem&, GameObject* t) { return s.CallKeyEvent007(t); };
      if (id == "ke008") handler = [](KeyEvents& s, const EventItem&, GameObject*) { return s.CallKeyEvent008(); };
      if (id.starts_with("ke009")) {
        // The last character selects the floor: "ke009C" passes 'C'.
        const char floor = id.back();
        handler = [floor](KeyEvents& s, const EventItem&, GameObject*) { return s.CallKeyEvent009(floor); };
      }
      if (id == "ke010") handler = [](KeyEvents& s, const EventItem&, GameObject*) { return s.CallKeyEvent010(); };
      if (id == "ke017") handler = [](KeyEvents& s, const EventItem& i, GameObject* t) { return s.CallKeyEvent017(i, t); };
      if (id == "ke032") handler = [](KeyEvents& s, const EventItem& i, GameObject*) { return s.CallKeyEvent032(i); };
      if (id == "ke037") handler = [](KeyEvents& s, const EventItem& i, GameObject*) { return s.CallKeyEvent037(i); };
      if (id == "ke042") handler = [](KeyEvents& s, const EventItem&, GameObject*) { return s.CallKeyEvent042(); };
      list.push_back({id, std::move(handler)});
    }
    return list;
  }();
  return bindings;
}

// The sense is inverted between the layers: a handler returns true when it carried the event out,
// and this returns false so that the touch stops there. A row that ends in a mismatch returns
// false from Run and so true from here.
bool KeyEvents::CallKeyEvent(const EventItem& thisEventItem, GameObject* objectTransform) {
  if (thisEventItem.eventId.empty()) return true;
  for (const Binding& binding : Bindings())
    if (binding.id == thisEventItem.eventId) return !binding.handler(*this, thisEventItem, objectTransform);
  Debug::Log("CallKeyEvent: '" + thisEventItem.eventId + "' is not a key event; the touch goes on");
  return true;
}

// A missing row counts as not carried out, so CallKeyEvent reports true for it after the error is
// logged.
bool KeyEvents::RunRow(std::string_view id, const EventItem& eventItem, GameObject* touched) {
  const KeyEventRow* row = FindKeyEventRow(id);
  if (row == nullptr) {
    Debug::LogError("CallKeyEvent: no steps are written for '" + std::string(id) + "'");
    return false;
  }
  return runner_.Run(*row, eventItem, touched);
}

// Runs its row directly with a default EventItem, so the row gets no linked objects from an event
// entry. Unlike CallKeyEvent, the result is not inverted.
bool KeyEvents::CallKeyEvent041S(GameObject* objectTransform) { return RunRow("ke041S", EventItem{}, objectTransform); }

bool KeyEvents::ObjectActionPlay(const EventItem& thisEventItem, GameObject* actionObjectTransform,
                                 GameObject* actionColliderTransform) {
  return actions_.ObjectActionPlay(thisEventItem, actionObjectTransform, actionColliderTransform);
}

void KeyEvents::RemoveActionItemFromId(const std::string& actionId) { actions_.RemoveActionItemFromId(actionId); }

bool KeyEvents::AnswersWhenDone(const std::string& keyEventId) const {
  // These ids have handlers of their own, so they are answered before the catalogue is consulted.
  // The length test admits the five shared characters plus one floor letter, as in "ke009A".
  if (keyEventId == "ke007" || (keyEventId.starts_with("ke009") && keyEventId.size() == 6)) return true;
  const KeyEventRow* row = FindKeyEventRow(keyEventId);
  return row != nullptr && (row->mismatchWhenDone || !row->doneMessage.empty());
}

// Drops the step if this object is destroyed before the wait ends, so a step may use the KeyEvents
// members. That check does not cover game objects the step captures; they can disappear during the
// wait.
void KeyEvents::Later(float waitTime, std::function<void()> step) {
  std::weak_ptr<bool> alive = life_;
  host_.DelayMethod(waitTime, [alive, step = std::move(step)] {
    if (!alive.expired()) step();
  });
}

}  // namespace velmora
