#pragma once
// Button: runs its click handlers when a press that began on it is released over it, and only while it is
// interactable. A press that turns into a drag of a scroll view around it does not click.

#include <functional>
#include <vector>

#include "platform/event_system.h"

namespace velmora {

class ButtonClickedEvent {
 public:
  void AddListener(std::function<void()> listener);
  void RemoveAllListeners();
  // Runs the handlers in the order they were added; handlers added meanwhile wait for the next click.
  void Invoke() const;
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

 private:
  std::vector<std::function<void()>> listeners_;
};

class Button : public PointerEventHandler {
 public:
  ButtonClickedEvent onClick;
  bool interactable = true;

  // Held down by a press that began while it was interactable.
  bool isPressed() const { return pressed_; }

  bool HandlesPointerEvent(PointerEventType type) const override;
  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnPointerClick(const PointerEventData& event) override;

 private:
  bool pressed_ = false;
  bool clickArmed_ = false;
};

}  // namespace velmora
