/*
 * Types one line at a time from the frame clock: SetNextLine picks the line and records when it
 * began, and Update works out how much of it is due and writes that to the label. Update does
 * nothing until a first line has begun, so an empty list leaves the label untouched.
 */
#include "screens/text_controller.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/text.h"
#include "platform/time.h"
#include "screens/typewriter.h"

namespace velmora {

void TextController::Awake() {
  if (!uiText) uiText = Ref<Text>(gameObject()->GetComponent<Text>());
}

void TextController::Start() {
  if (scenarios.empty()) {
    Debug::LogWarning("TextController: no lines to show on " + gameObject()->path());
    return;
  }
  SetNextLine();
}

void TextController::SetNextLine() {
  if (currentLine < 0 || static_cast<std::size_t>(currentLine) >= scenarios.size()) return;
  currentText = scenarios[static_cast<std::size_t>(currentLine)];
  ++currentLine;
  timeUntilDisplay = intervalForCharacterDisplay * static_cast<float>(Typewriter::CharacterCount(currentText));
  timeElapsed = Time::time();
  // No real count equals -1, so the next Update redraws even at zero characters and wipes the
  // previous line.
  lastUpdateCharacter = -1;
}

void TextController::Update() {
  if (currentLine == 0) return;  // nothing typed yet
  // On the last line a tap changes nothing and the typing runs on.
  if (Typewriter::PrimaryPointerPressed() && static_cast<std::size_t>(currentLine) < scenarios.size()) SetNextLine();
  const std::size_t shown = Typewriter::VisibleCharacters(Time::time() - timeElapsed, timeUntilDisplay,
                                                          Typewriter::CharacterCount(currentText));
  if (static_cast<int>(shown) == lastUpdateCharacter) return;
  editedText = Typewriter::FirstCharacters(currentText, shown);
  if (Text* label = uiText.Get()) label->text = editedText;
  lastUpdateCharacter = static_cast<int>(shown);
}

}  // namespace velmora
