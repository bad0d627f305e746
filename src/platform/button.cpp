#include "platform/button.h"

namespace velmora {

void ButtonClickedEvent::AddListener(std::function<void()> listener) {
  if (listener) listeners_.push_back(std::move(listener));
}

void ButtonClickedEvent::RemoveAllListeners() { listeners_.clear(); }

void ButtonClickedEvent::Invoke() const {
  // A handler may add or remove handlers (or rebind the button): run the ones present at the click.
  const std::vector<std::function<void()>> current = listeners_;
  for (const auto& listener : current) listener();
}

bool Button::HandlesPointerEvent(PointerEventType type) const {
  return type == PointerEventType::PointerDown || type == PointerEventType::PointerUp ||
         type == PointerEventType::PointerClick;
}

void Button::OnPointerDown(const PointerEventData& /*event*/) {
  pressed_ = interactable;
  clickArmed_ = false;
}

void Button::OnPointerUp(const PointerEventData& /*event*/) {
  // The click (if any) comes after the release; remember the press for it.
  clickArmed_ = pressed_;
  pressed_ = false;
}

void Button::OnPointerClick(const PointerEventData& /*event*/) {
  const bool armed = clickArmed_;
  clickArmed_ = false;
  if (armed && interactable) onClick.Invoke();
}

}  // namespace velmora
