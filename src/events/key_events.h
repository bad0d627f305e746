#pragma once
// KeyEvents: the scripted key events, the object actions and the elevator ride, behind the dispatcher the
// game manager calls. Events that follow the common pattern are rows of the catalogue, carried out by
// KeyEventRunner; the ones with steps of their own are the handlers below. Everything the events need from
// the game goes through KeyEventHost, which must outlive this object.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/event_item.h"
#include "events/elevator_ride.h"
#include "events/key_event_host.h"
#include "events/key_event_runner.h"
#include "events/object_actions.h"
#include "game/key_event_dispatcher.h"

namespace velmora {

class KeyEvents final : public KeyEventDispatcher {
 public:
  explicit KeyEvents(KeyEventHost& host);

  // The 55 ids a KEY_EVENT entry can name, in table order.
  static std::span<const std::string_view> KeyEventIds();
  static bool IsKeyEventId(std::string_view id);

  // False when a handler carried the event out; true when the id is missing, unknown or the handler declined.
  bool CallKeyEvent(const EventItem& thisEventItem, GameObject* objectTransform) override;
  bool ObjectActionPlay(const EventItem& thisEventItem, GameObject* actionObjectTransform,
                        GameObject* actionColliderTransform) override;
  void RemoveActionItemFromId(const std::string& actionId) override;
  // The elevator's call button and floor buttons click, and the events with a line for when they are
  // done (or a mismatch line that is shown then too) say it.
  bool AnswersWhenDone(const std::string& keyEventId) const override;

  // Called by the puzzle unlocks, not from a touch. True when the event was carried out.
  bool CallKeyEvent027();
  bool CallKeyEvent041S(GameObject* objectTransform);

  // The ride itself, for the floor buttons.
  void MoveElevator(bool upFlag) { elevator_.MoveElevator(upFlag); }

  // Handlers with steps of their own; true when the event was carried out.
  bool CallKeyEvent001(const EventItem& thisEventItem, GameObject* objectTransform);
  bool CallKeyEvent007(GameObject* objectTransform);
  bool CallKeyEvent008();
  // Floor letter 'A' (top) ... 'G' (bottom).
  bool CallKeyEvent009(char floor);
  bool CallKeyEvent010();
  bool CallKeyEvent017(const EventItem& thisEventItem, GameObject* objectTransform);
  bool CallKeyEvent032(const EventItem& thisEventItem);
  bool CallKeyEvent037(const EventItem& thisEventItem);
  bool CallKeyEvent042();

 private:
  using Handler = std::function<bool(KeyEvents&, const EventItem&, GameObject*)>;
  struct Binding {
    std::string_view id;
    Handler handler;
  };
  static std::span<const Binding> Bindings();
  bool RunRow(std::string_view id, const EventItem& eventItem, GameObject* touched);
  void Later(float waitTime, std::function<void()> step);

  KeyEventHost& host_;
  KeyEventRunner runner_;
  ObjectActions actions_;
  ElevatorRide elevator_;
  std::shared_ptr<bool> life_;
};

}  // namespace velmora
