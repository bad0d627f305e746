/*
 * Answers whether a component is live, combining its own flags with the state of its object, and
 * queues its removal.
 */
#include "platform/component.h"

#include "platform/engine_access.h"
#include "platform/game_object.h"

namespace velmora {

bool Component::isDestroying() const {
  return destroying_ || (gameObject_ != nullptr && gameObject_->isDestroying());
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ != nullptr && !isDestroying() && gameObject_->activeInHierarchy();
}

// Needs an owning object; gameObject_ is not checked.
Transform& Component::transform() const { return gameObject_->transform(); }

void Component::Destroy(Component* component) {
  if (component == nullptr || component->destroying_) return;
  // The flag makes a repeated Destroy return early, so the component is queued only once.
  component->destroying_ = true;
  EngineAccess::QueueDestroy(*component);
}

}  // namespace velmora
