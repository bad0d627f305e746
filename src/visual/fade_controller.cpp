/*
 * Runs the fade layer as a small state machine over three flags. The Start methods choose the flag
 * and speed, and Update then moves `alfa` one step per frame and copies it to the picture until an
 * end is reached. The immediate requests skip Update and set the end state themselves. Starting
 * one kind clears the other flags, which keeps a single fade in charge.
 */
#include "visual/fade_controller.h"

#include <string>

#include "platform/game_object.h"
#include "platform/log.h"

namespace velmora {

namespace {
// Opacity is summed in steps of 0.05 or 0.01; float rounding would otherwise leave a slow fade one frame
// short of its end (100 steps of 0.01 sum to 0.9999993). Far below one step.
constexpr float kOpacityTolerance = 1e-4f;
}  // namespace

void FadeController::Awake() {
  // A picture assigned beforehand wins; otherwise the one on this object is used.
  if (!fadeImage) fadeImage = Ref<Image>(GetComponent<Image>());
  Image* image = fadeImage.Get();
  if (image == nullptr) {
    Debug::LogWarning("FadeController on " + gameObject()->path() + " has no picture to fade");
    return;
  }
  // SetAlpha rewrites the whole colour, so the authored tint is kept here along with the starting
  // opacity.
  red = image->color.r;
  green = image->color.g;
  blue = image->color.b;
  alfa = image->color.a;
}

void FadeController::Update() {
  // Tested first, as the out-in fade has its own flag for the way to opaque.
  if (isFadeOutIn) {
    ShowLayer(true);
    alfa += fadeSpeed;
    SetAlpha();
    if (ReachedOpaque()) {
      isFadeOut = false;
      isFadeOutIn = false;
      // The way back is an ordinary fade-in from the next frame on, at the same fadeSpeed.
      isFadeIn = true;
    }
  } else if (isFadeIn && !isFadeOut) {
    alfa -= fadeSpeed;
    SetAlpha();
    if (ReachedClear()) {
      isFadeIn = false;
      // Hidden after the last step, so the layer stays visible while it clears.
      ShowLayer(false);
    }
  } else if (isFadeOut && !isFadeIn) {
    ShowLayer(true);
    alfa += fadeSpeed;
    SetAlpha();
    if (ReachedOpaque()) isFadeOut = false;
  } else if (isFadeOut && isFadeIn) {
    // The Start methods never leave both flags set, but the fields are public; dropping the
    // fade-out lets the fade-in run from the next frame.
    isFadeOut = false;
  }
}

void FadeController::StartFadeIn() { StartIn(kNormalSpeed); }
void FadeController::StartFadeOut() { StartOut(kNormalSpeed); }
void FadeController::StartFadeInSlowly() { StartIn(kSlowSpeed); }
void FadeController::StartFadeOutSlowly() { StartOut(kSlowSpeed); }

void FadeController::StartIn(float speed) {
  // Normal and slow fades share this flag, so a slow request during a normal fade-in does not
  // change its speed.
  if (isFadeIn) return;
  isFadeOut = false;
  isFadeOutIn = false;
  fadeSpeed = speed;
  isFadeIn = true;
}

void FadeController::StartOut(float speed) {
  // Comes before the early return, so even a repeated request wakes an inactive layer.
  WakeLayer();
  if (isFadeOut) return;
  isFadeIn = false;
  isFadeOutIn = false;
  // `alfa` is not reset: from 0.4 at normal speed, opaque is (1 - 0.4) / 0.05 = 12 frames away.
  fadeSpeed = speed;
  isFadeOut = true;
}

void FadeController::StartFadeOutIn() {
  WakeLayer();
  if (isFadeOutIn) return;
  isFadeIn = false;
  isFadeOut = false;
  fadeSpeed = kNormalSpeed;
  isFadeOutIn = true;
}

void FadeController::StartFadeInImmediately() {
  // All flags go down first, or the next Update would carry on an old fade from the new opacity.
  isFadeIn = isFadeOut = isFadeOutIn = false;
  alfa = 0.0f;
  SetAlpha();
  ShowLayer(false);
}

void FadeController::StartFadeOutImmediately() {
  WakeLayer();
  isFadeIn = isFadeOut = isFadeOutIn = false;
  alfa = 1.0f;
  SetAlpha();
  ShowLayer(true);
}

void FadeController::StartFadeAnimation(FadeAnimation request) {
  switch (request) {
    case FadeAnimation::FADE_IN: return StartFadeIn();
    case FadeAnimation::FADE_OUT: return StartFadeOut();
    case FadeAnimation::FADE_OUT_IN: return StartFadeOutIn();
    case FadeAnimation::FADE_IN_IM: return StartFadeInImmediately();
    case FadeAnimation::FADE_OUT_IM: return StartFadeOutImmediately();
    case FadeAnimation::FADE_IN_SL: return StartFadeInSlowly();
    case FadeAnimation::FADE_OUT_SL: return StartFadeOutSlowly();
  }
  Debug::LogWarning("FadeController: unknown fade request " + std::to_string(static_cast<int>(request)));
}

void FadeController::SetAlpha() {
  if (Image* image = fadeImage.Get()) image->color = Color(red, green, blue, alfa);
}

void FadeController::ShowLayer(bool shown) {
  if (Image* image = fadeImage.Get()) image->SetEnabled(shown);
}

// A layer authored inactive would never run its per-frame step, and a fade-out would never show.
void FadeController::WakeLayer() {
  GameObject* layer = gameObject();
  if (layer != nullptr && !layer->activeSelf()) layer->SetActive(true);
}

bool FadeController::ReachedOpaque() const { return alfa >= 1.0f - kOpacityTolerance; }
bool FadeController::ReachedClear() const { return alfa <= kOpacityTolerance; }

}  // namespace velmora
