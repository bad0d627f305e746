/*
 * Collects button identities until there are as many as the answer has, then judges the whole
 * sequence at once. A control's press goes to its panel, which derives the identity from that
 * control and appends it. After a wrong sequence the panel raises blinkFlag, which all its
 * controls read in their own Update to flash and which a control lowers again when its time is up.
 */
#include "puzzles/press_order.h"

#include <utility>

#include "platform/time.h"
#include "puzzles/control_picture.h"

namespace velmora {

namespace {
std::vector<std::string> Prefixed(const std::string& prefix, const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (const auto& name : names) out.push_back(prefix + name);
  return out;
}
}  // namespace

PressOrderPanel::PressOrderPanel(std::string number, std::vector<std::string> answer,
                                 std::vector<std::string> buttons, bool identityIsObjectName)
    : PuzzlePanel(std::move(number), {}), answerList(std::move(answer)), selectList(std::move(buttons)),
      identityIsObjectName_(identityIsObjectName) {}

std::string PressOrderPanel::IdentityOf(const PuzzleControl& control) const {
  Image* image = control.buttonImage();
  // Without a picture element the control's own object name serves instead.
  if (identityIsObjectName_) return image != nullptr ? image->gameObject()->name() : control.gameObject()->name();
  return std::string(ShownPictureName(image));
}

bool PressOrderPanel::CheckAvailable() const { return inputList && *inputList == answerList; }

void PressOrderPanel::OnButtonClick(const std::string& identity) {
  if (clear || !inputList) return;
  inputList->push_back(identity);
  // A wrong press is not noticed early: puzzle 015 has six entries, so a mistake in the first
  // press shows after the sixth.
  if (inputList->size() < answerList.size()) return;
  const bool match = CheckAvailable();
  // Dropped before the outcome is handled, so after a solve the missing list turns further presses
  // away; a wrong sequence gets a fresh list below.
  inputList.reset();
  if (match) {
    Solve();  // nothing stored, so nothing removed
    return;
  }
  blinkFlag = true;
  InitializeInputList();
}

void PressOrderControl::OnPress() {
  if (auto* owner = dynamic_cast<PressOrderPanel*>(panel())) owner->OnButtonClick(owner->IdentityOf(*this));
}

void PressOrderControl::InitializeBlinkTime() {
  allTimeOut = 0.5f;
  allTimeElapsed = 0.0f;
  timeOut = 0.07f;
  timeElapsed = 0.0f;
}

void PressOrderControl::Update() {
  auto* owner = dynamic_cast<PressOrderPanel*>(panel());
  Image* image = buttonImage();
  if (owner == nullptr || image == nullptr) return;
  if (!owner->blinkFlag) {
    if (image->color != Color::White()) image->color = Color::White();
    if (!image->enabled()) image->SetEnabled(true);
    InitializeBlinkTime();
    return;
  }
  if (image->color != kFlashColor) image->color = kFlashColor;
  timeElapsed += Time::deltaTime();
  if (timeElapsed >= timeOut) {
    image->SetEnabled(!image->enabled());
    timeElapsed = 0.0f;
  }
  allTimeElapsed += Time::deltaTime();
  if (allTimeElapsed >= allTimeOut) {
    allTimeElapsed = 0.0f;
    // The flag is shared by the panel's controls, so the first one to reach 0.5 s ends the flash
    // for all. Each control, this one included, gets its white colour and visibility back in its
    // next Update, through the branch above.
    owner->blinkFlag = false;
  }
}

brimvale9GimmickController002Manager::brimvale9GimmickController002Manager()
    : PressOrderPanel("002", Prefixed("brimvale9_gimmick002_bt_", {"u", "ul", "ur", "u", "ur"}),
                      Prefixed("brimvale9_gimmick002_bt_", {"ul", "u", "ur"}), false) {}
brimvale9GimmickController006Manager::brimvale9GimmickController006Manager()
    : PressOrderPanel("006",
                      Prefixed("brimvale9_gimmick006_bt_", {"right", "left", "right", "left", "left", "right", "right"}),
                      Prefixed("brimvale9_gimmick006_bt_", {"left", "right"}), false) {}
// The names are joined in order, so the first expected identity is "Gimmick015Button5" and the
// last "Gimmick015Button1".
brimvale9GimmickController015Manager::brimvale9GimmickController015Manager()
    : PressOrderPanel("015", Prefixed("Gimmick015Button", {"5", "4", "2", "3", "6", "1"}), {}, true) {}

}  // namespace velmora
