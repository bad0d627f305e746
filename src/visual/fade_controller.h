#pragma once
// The full-screen fade layer ("UI/FadeDialog1"). Opacity changes by `fadeSpeed` once per frame (not per
// second): a normal fade takes 20 frames, a slow one 100. Fading out means towards opaque, fading in towards
// transparent. A request of the kind already running is ignored; another kind replaces it from the current
// opacity. The layer is hidden (its picture disabled, so it neither draws nor takes presses) when a fade-in
// ends, and shown while fading out. A fade-out on a layer object left inactive activates that object.

#include "platform/component.h"
#include "platform/image.h"
#include "platform/ref.h"
#include "visual/fade_animation.h"

namespace velmora {

class FadeController : public Component {
 public:
  static constexpr float kNormalSpeed = 0.05f;
  static constexpr float kSlowSpeed = 0.01f;

  void Awake() override;
  void Update() override;

  void StartFadeIn();
  void StartFadeOut();
  void StartFadeOutIn();
  void StartFadeInSlowly();
  void StartFadeOutSlowly();
  void StartFadeInImmediately();
  void StartFadeOutImmediately();
  // Dispatches a game manager fade request; an out-of-range value is refused with a log line.
  void StartFadeAnimation(FadeAnimation request);
  // Applies the layer colour with the current opacity.
  void SetAlpha();

  float fadeSpeed = kNormalSpeed;
  float red = 0.0f;
  float green = 0.0f;
  float blue = 0.0f;
  float alfa = 0.0f;
  bool isFadeOut = false;
  bool isFadeIn = false;
  bool isFadeOutIn = false;
  Ref<Image> fadeImage;

 private:
  void StartIn(float speed);
  void StartOut(float speed);
  void ShowLayer(bool shown);
  void WakeLayer();
  bool ReachedOpaque() const;
  bool ReachedClear() const;
};

}  // namespace velmora
