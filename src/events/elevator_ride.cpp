/*
 * Plays the elevator ride as a set of timed steps. MoveElevator blocks touch, starts the door
 * closing and queues all later steps at once through Later, so their times count from the same
 * start. The steps share the door and its home position by capture, and Finish gives back touch,
 * move buttons and room name.
 */
#include "events/elevator_ride.h"

#include "effects/event_slider.h"
#include "events/key_event_runner.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace velmora {

namespace {

constexpr const char* kDoorPath = "EventArea/Event11/Object";

void SlideDoorTo(GameObject* door, float x) {
  if (door == nullptr) return;
  EventSlider* slider = door->GetComponent<EventSlider>();
  if (slider == nullptr) slider = door->AddComponent<EventSlider>();
  slider->Slide("x", x);
}

}  // namespace

void ChangeColorForImageAndSprite(bool shown, GameObject* object) { SetPictureAlpha(object, shown ? 1.0f : 0.0f); }

GameObject* ElevatorRide::FindDoor() {
  GameObject* room = host_.CurrentRoomRect();
  return room != nullptr ? room->FindPath(kDoorPath) : nullptr;
}

void ElevatorRide::Later(float time, std::function<void()> step) {
  // A step still pending when the ride is destroyed finds this expired and is skipped, since it
  // would use `this`.
  std::weak_ptr<bool> alive = life_;
  host_.DelayMethod(time, [alive, step = std::move(step)] {
    if (!alive.expired()) step();
  });
}

void ElevatorRide::MoveElevator(bool upFlag) {
  host_.RestrictTouch();
  host_.UnloadUnusedAssets();
  host_.SetFadeAnimationFlag(true);
  host_.CloseAllMoveButtons();
  host_.RemoveAllActionItems();

  GameObject* doorObject = FindDoor();
  if (doorObject == nullptr) Debug::LogWarning("MoveElevator: the room has no door (" + std::string(kDoorPath) + ")");
  const Ref<GameObject> door = doorObject;
  const Vector3 home = doorObject != nullptr ? doorObject->transform().position() : Vector3{};
  if (doorObject != nullptr) {
    // Home has to be read before this move. With home.x at 10 the door starts at 6, closes to 10
    // and later opens to 5.8.
    doorObject->transform().SetPosition({home.x - kDoorOffset, home.y, home.z});
    ChangeColorForImageAndSprite(true, doorObject);
  }
  host_.PlaySoundEffect("se_elevetordoor");
  SlideDoorTo(doorObject, home.x);
  host_.ClearRoomName();

  Later(kFadeOutTime, [this] { host_.StartFadeAnimation(FadeAnimation::FADE_OUT); });
  Later(kMoveTime, [this, door] {
    host_.PlaySoundEffect("se_elevatormove");
    host_.RefreshCurrentRoom();
    ChangeColorForImageAndSprite(true, door.Get());
  });
  Later(kFadeInTime, [this, upFlag] {
    host_.StartFadeAnimation(FadeAnimation::FADE_IN);
    host_.PlaySoundEffect(upFlag ? "se_elevatorup" : "se_elevatordown");
  });
  Later(kDoorOpenTime, [this, door, home] {
    host_.PlaySoundEffect("se_elevetordoor");
    SlideDoorTo(door.Get(), home.x - kDoorOpenOffset);
  });
  // The opening slide begins at 2.8 s and takes 0.6 s, so it is over at 3.4 s, before Finish hides
  // the door and moves it home.
  Later(kEndTime, [this, door, home] { Finish(door, home); });
}

void ElevatorRide::Finish(Ref<GameObject> door, Vector3 home) {
  // The door may be gone by now; the host calls below run regardless, so touch is still released.
  if (GameObject* object = door.Get()) {
    ChangeColorForImageAndSprite(false, object);
    object->transform().SetPosition(home);
  }
  host_.ShowRoomName();
  host_.RefreshMoveButtons();
  host_.SetFadeAnimationFlag(false);
  host_.ReleaseTouch();
  host_.SaveIfAutoSave();
}

}  // namespace velmora
