#pragma once
// The flashing clue display of a spare close-up: six pictures, each fading out (0.7 s) and back in (0.2 s)
// once per cycle at its own moment (pictures 5, 4, 2, 3, 6, 1 at 1 s steps), then a 2 s pause. It shows the
// answer order of the six-button press-order puzzle. No input, nothing recorded.

#include <array>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/ref.h"

namespace velmora {

class brimvale9SpareController040 final : public Component {
 public:
  static constexpr int kPictures = 6;
  // first ... sixth (template fields).
  std::array<Ref<GameObject>, kPictures> pictures;
  std::array<float, kPictures> timeOuts = {6.0f, 3.0f, 4.0f, 2.0f, 1.0f, 5.0f};  // timeOut1 ... timeOut6
  float timeOutAll = 2.0f;
  std::array<float, kPictures> elapsedTimes{};
  float elapsedTimeAll = 0.0f;
  std::array<float, kPictures> numbers = {1, 1, 1, 1, 1, 1};  // firstNumber ... sixthNumber
  std::array<float, kPictures> counters{};                    // counterFirst ... counterSixth

  void Start() override;
  void Update() override;

  // Pictures are numbered 1 to 6 as in the template.
  void ResetAnimationAll();
  void ResetAnimation(int n);
  void FadeOut(int n);
  void FadeIn(int n);
  void SetValue(int n, float alpha);
  void StartAnimation();
  void StartAnimation(int n) { FadeOut(n); }

 private:
  bool AllFlashed() const;
};

}  // namespace velmora
