#pragma once
// A scene's gesture manager that is at the same time its only receiver (Order 0, takes every gesture) and
// forwards each gesture to the scene's manager. The scene's manager lives in a higher layer, so it is plugged
// in by the program: SetSceneReceiver(resolver), where the resolver returns the receiver to call right now
// (typically the manager's singleton instance) or nullptr. Each forwarded event logs "<Name>:<Event>".

#include <functional>
#include <string>
#include <utility>

#include "input/input_gesture.h"
#include "input/input_gesture_manager.h"
#include "platform/log.h"

namespace velmora {

using SceneReceiverResolver = std::function<InputGesture*()>;

template <typename Derived>
class SceneGestureManager : public InputGestureManager, public InputGesture {
 public:
  static void SetSceneReceiver(SceneReceiverResolver resolver) { resolver_ = std::move(resolver); }

  void Awake() override {
    if (!CheckInstance()) return;
    EnableGesture();
  }
  void OnDestroy() override { DisableGesture(); }

  void EnableGesture() {
    if (InputGestureManager* manager = Instance()) manager->RegisterGesture(this);
  }
  void DisableGesture() {
    // This manager is usually the instance itself and is going away: unregister quietly where it is.
    InputGestureManager* manager = HasInstance() ? Instance() : this;
    manager->UnregisterGesture(this);
  }

  int Order() const override { return 0; }
  bool IsGestureProcess(const GestureInfo& /*info*/) override { return true; }
  void OnGestureDown(const GestureInfo& info) override {
    Forward("OnGestureDown", info, &InputGesture::OnGestureDown);
  }
  void OnGestureUp(const GestureInfo& info) override { Forward("OnGestureUp", info, &InputGesture::OnGestureUp); }
  void OnGestureDrag(const GestureInfo& info) override {
    Forward("OnGestureDrag", info, &InputGesture::OnGestureDrag);
  }
  void OnGestureFlick(const GestureInfo& info) override {
    Forward("OnGestureFlick", info, &InputGesture::OnGestureFlick);
  }

 private:
  void Forward(const char* event, const GestureInfo& info, void (InputGesture::*handler)(const GestureInfo&)) {
    Debug::Log(std::string(Derived::kName) + ":" + event);
    InputGesture* receiver = resolver_ ? resolver_() : nullptr;
    if (receiver == nullptr || receiver == this) return;
    (receiver->*handler)(info);
  }

  static inline SceneReceiverResolver resolver_;
};

}  // namespace velmora
