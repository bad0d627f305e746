/*
 * Runs one pour at a time: a press raises a counter and starts a timer, Update counts the timer
 * down, and FinishPour then checks the counts. While action is set, presses are ignored and the
 * flash does not advance; while blinkFlag is set, presses are ignored too. A correct check hands
 * over to the base class through Solve, whose delay StepSolveDelay runs from the same Update.
 */
#include "puzzles/pouring_counters.h"

#include <numeric>
#include <string>

#include "platform/image.h"
#include "platform/text.h"
#include "platform/time.h"
#include "puzzles/piece_hit_test.h"
#include "puzzles/puzzle_host.h"

namespace velmora {

brimvale9GimmickController013::brimvale9GimmickController013() : PuzzlePanel("013", {}) {}

void brimvale9GimmickController013::Awake() {
  if (GameObject* picture = containerImageObject.Get()) picture->SetActive(false);
  WarnIfControlCount(buttonList.size(), answerList.size());
  action = false;
  Ref<Component> self = ref();
  // The handler keeps a Ref instead of this and looks the panel up at each press, so a press that
  // finds no panel does nothing.
  RegisterPointerDown(*gameObject(), [self](const PointerEventData& event) {
    if (auto* panel = dynamic_cast<brimvale9GimmickController013*>(self.Get())) panel->OnPointerDown(event);
  });
}

void brimvale9GimmickController013::ShowCount(std::size_t i) const {
  GameObject* label = i < textList.size() ? textList[i].Get() : nullptr;
  if (Text* text = label != nullptr ? label->GetComponent<Text>() : nullptr) text->text = std::to_string(inputList[i]);
}

void brimvale9GimmickController013::InitProcess() {
  for (std::size_t i = 0; i < inputList.size(); ++i) {
    inputList[i] = 0;
    ShowCount(i);
  }
}

void brimvale9GimmickController013::InitializeBlinkTime() {
  allTimeOut = 0.5f;
  allTimeElapsed = 0.0f;
  timeOut = 0.07f;
  timeElapsed = 0.0f;
}

void brimvale9GimmickController013::OnPointerDown(const PointerEventData& event) {
  if (clear || action || blinkFlag) return;
  const std::string name = HitPieceName(event);
  if (name.empty()) return;
  for (std::size_t i = 0; i < buttonList.size() && i < inputList.size(); ++i) {
    GameObject* container = buttonList[i].Get();
    // Containers are matched by object name, so their names must differ; the first match takes the
    // press.
    if (container == nullptr || container->name() != name) continue;
    GameObject* picture = containerImageObject.Get();
    if (picture != nullptr) picture->SetActive(true);
    ++inputList[i];
    ShowCount(i);
    if (picture != nullptr) {
      const Vector3 at = picture->transform().position();
      picture->transform().SetPosition({container->transform().position().x, at.y, at.z});
    }
    PuzzleHost::Current().PlaySoundEffect("se_water");
    action = true;
    actionTime = 0.7f;
    return;
  }
}

void brimvale9GimmickController013::FinishPour() {
  if (GameObject* picture = containerImageObject.Get()) picture->SetActive(false);
  WarnIfControlCount(buttonList.size(), answerList.size());
  action = false;
  actionTime = 1.0f;
  if (CheckAvailable()) {
    Solve();
    return;
  }
  // Reached only after the answer check failed, so a correct pour is never wiped. Counters cannot
  // go down: 6, 3, 4 is already wrong at 13, yet two more pours are needed before the total
  // reaches 15 and resets.
  if (std::accumulate(inputList.begin(), inputList.end(), 0) >= MAX_ACTION_COUNT) {
    InitProcess();
    blinkFlag = true;
  }
}

void brimvale9GimmickController013::StepFlash() {
  GameObject* object = flinkImage.Get();
  Image* image = object != nullptr ? object->GetComponent<Image>() : nullptr;
  if (!blinkFlag) {
    if (image != nullptr) {
      if (image->color != kClearColor) image->color = kClearColor;
      if (!image->enabled()) image->SetEnabled(true);
    }
    // Resetting the timers on every idle frame lets the next flash start from zero.
    InitializeBlinkTime();
    return;
  }
  if (image != nullptr && image->color != kFlashColor) image->color = kFlashColor;
  timeElapsed += Time::deltaTime();
  if (timeElapsed >= timeOut) {
    if (image != nullptr) image->SetEnabled(!image->enabled());
    timeElapsed = 0.0f;
  }
  allTimeElapsed += Time::deltaTime();
  if (allTimeElapsed >= allTimeOut) {
    allTimeElapsed = 0.0f;
    blinkFlag = false;
  }
}

void brimvale9GimmickController013::Update() {
  if (action) {
    // The timer starts at 0.7 and loses 0.7 per second, so a pour lasts about one second: a frame
    // of 0.1 s takes off 0.07.
    if (actionTime <= 0.7f) actionTime -= 0.7f * Time::deltaTime();
    if (actionTime <= 0.0f) FinishPour();
  } else {
    StepFlash();
  }
  StepSolveDelay();
}

}  // namespace velmora
