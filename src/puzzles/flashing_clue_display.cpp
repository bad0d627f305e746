/*
 * Runs a repeating flash cycle from per-picture timers. Update adds frame time to each picture
 * that still has flashes left, starts FadeOut when its time-out is reached, and FadeOut chains
 * into FadeIn. Once counters equals numbers for every picture, a separate timer runs the pause,
 * then everything is zeroed.
 */
#include "puzzles/flashing_clue_display.h"

#include <string>

#include "effects/picture_color.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/tween.h"

namespace velmora {

namespace {
// Out and in together take 0.9 s, less than the 1 s step between default time-outs, so flashes do
// not overlap.
constexpr float kFadeOutSeconds = 0.7f;
constexpr float kFadeInSeconds = 0.2f;
}  // namespace

void brimvale9SpareController040::Start() {
  ResetAnimationAll();
  elapsedTimes.fill(0.0f);
  elapsedTimeAll = 0.0f;
}

void brimvale9SpareController040::SetValue(int n, float alpha) {
  if (n < 1 || n > kPictures) return;
  if (GameObject* picture = pictures[static_cast<std::size_t>(n - 1)].Get())
    SetPictureColor(*picture, Color::White().WithAlpha(alpha));
}

void brimvale9SpareController040::ResetAnimation(int n) { SetValue(n, 1.0f); }

// Clears the counters but not the elapsed times; callers that restart the cycle zero those
// themselves.
void brimvale9SpareController040::ResetAnimationAll() {
  counters.fill(0.0f);
  for (int n = 1; n <= kPictures; ++n) ResetAnimation(n);
}

void brimvale9SpareController040::FadeOut(int n) {
  // The tween callbacks look the display up through a Ref and check it, so they do nothing once it
  // no longer resolves.
  Ref<Component> self = ref();
  auto owner = [self]() { return dynamic_cast<brimvale9SpareController040*>(self.Get()); };
  Tween::Value(
      *this, 1.0f, 0.0f, kFadeOutSeconds,
      [owner, n](float alpha) {
        if (auto* display = owner()) display->SetValue(n, alpha);
      },
      [owner, n] {
        if (auto* display = owner()) display->FadeIn(n);
      });
}

void brimvale9SpareController040::FadeIn(int n) {
  Ref<Component> self = ref();
  Tween::Value(*this, 0.0f, 1.0f, kFadeInSeconds, [self, n](float alpha) {
    if (auto* display = dynamic_cast<brimvale9SpareController040*>(self.Get())) display->SetValue(n, alpha);
  });
}

void brimvale9SpareController040::StartAnimation() {
  for (int n = 1; n <= kPictures; ++n) FadeOut(n);
}

bool brimvale9SpareController040::AllFlashed() const {
  // Exact comparison works because counters rise from 0 in steps of 1; numbers must therefore hold
  // whole values, zero or more.
  for (std::size_t i = 0; i < counters.size(); ++i)
    if (counters[i] != numbers[i]) return false;
  return true;
}

void brimvale9SpareController040::Update() {
  const float dt = Time::deltaTime();
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    if (counters[i] >= numbers[i]) continue;
    elapsedTimes[i] += dt;
    if (elapsedTimes[i] < timeOuts[i]) continue;
    const int n = static_cast<int>(i) + 1;
    Debug::Log("Update:ResetAnimation" + std::to_string(n));
    // With a count of 2 and a time-out of 1 s, a picture flashes at about 1 s and 2 s.
    elapsedTimes[i] = 0.0f;
    ResetAnimation(n);
    counters[i] += 1.0f;
    FadeOut(n);
  }
  if (!AllFlashed()) return;
  // Starts counting in the frame of the last flash: with the defaults, 6 s plus 2 s makes a cycle
  // of about 8 s.
  elapsedTimeAll += dt;
  if (elapsedTimeAll < timeOutAll) return;
  Debug::Log("Update:ResetAnimationAll");
  ResetAnimationAll();
  elapsedTimes.fill(0.0f);
  elapsedTimeAll = 0.0f;
}

}  // namespace velmora
