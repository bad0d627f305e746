#pragma once
// The elevator ride started by a floor button: 3.7 s in which the door closes, the screen fades out and in,
// the ride sound plays in its direction and the door opens again. The floor flags are already set; the ride
// redraws the room from them. Touches are blocked and the move buttons hidden until the last step.
// The door's positions are kept in world coordinates.

#include <memory>

#include "events/key_event_host.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace velmora {

class ElevatorRide {
 public:
  static constexpr float kDoorOffset = 4.0f;       // the door starts this far left of its home, then closes
  static constexpr float kDoorOpenOffset = 4.2f;   // and opens to this far left
  static constexpr float kFadeOutTime = 0.8f;
  static constexpr float kMoveTime = 1.0f;
  static constexpr float kFadeInTime = 2.0f;
  static constexpr float kDoorOpenTime = 2.8f;
  static constexpr float kEndTime = 3.7f;

  explicit ElevatorRide(KeyEventHost& host) : host_(host), life_(std::make_shared<bool>(true)) {}

  // Starts the ride and returns at once; the later steps run as delayed calls.
  void MoveElevator(bool upFlag);

  // The door: the current room's "EventArea/Event11/Object"; nullptr when the room has none.
  GameObject* FindDoor();

 private:
  void Later(float time, std::function<void()> step);
  void Finish(Ref<GameObject> door, Vector3 home);

  KeyEventHost& host_;
  std::shared_ptr<bool> life_;
};

// ChangeColorForImageAndSprite: alpha 1 when shown, else alpha 0, on the object's picture.
void ChangeColorForImageAndSprite(bool shown, GameObject* object);

}  // namespace velmora
