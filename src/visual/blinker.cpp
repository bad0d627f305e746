/*
 * Spends the flash budget each frame before stepping the blink loop, so the loop's condition sees
 * this frame's value.
 */
#include "visual/blinker.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/time.h"

namespace velmora {

void Blinker::Update() {
  elapsedTime -= interval * Time::deltaTime();
  routine_.Step(Time::deltaTime(), [this] { return elapsedTime > 0.0f; });
}

void Blinker::Initialize(Component* image) {
  blinkImage = Ref<Component>(image);
  elapsedTime = kFlashBudget;
}

void Blinker::StartFlash() {
  if (!blinkImage) {
    Debug::LogWarning("Blinker on " + gameObject()->path() + ": no picture set, nothing to flash");
    return;
  }
  // Start toggles at once without asking the condition, so a spent budget has to be caught here.
  if (elapsedTime <= 0.0f) return;  // the flash time has already run out
  routine_.Start(blinkImage, interval);
}

}  // namespace velmora
