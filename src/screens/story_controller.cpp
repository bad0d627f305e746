/*
 * Runs the story page on three flags: readyFlag while the countdown runs, startFlag while taps
 * count, and messageFlow while a line is typing. ShowStory loads the pages and InitAndStart resets
 * the state; Update then moves the story on each frame through CountDown, OnTap and Type. Once a
 * line has begun, currentLine is one past it, a rule that SetNextLine and Show share. Every ending
 * goes through Close, which hands storyId to the dialog host.
 */
#include "screens/story_controller.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/text.h"
#include "platform/time.h"
#include "screens/dialog_host.h"
#include "screens/home_manager.h"
#include "screens/typewriter.h"

namespace velmora {

void StoryController::Awake() {
  if (!uiText) uiText = Ref<Text>(gameObject()->GetComponent<Text>());
}

void StoryController::ShowStory(const std::string& receivedStoryId) {
  scenarioList = StoryItems::GetStoryListFromId(receivedStoryId, HomeManager::needTutorial);
  InitAndStart(receivedStoryId);
}

void StoryController::InitAndStart(const std::string& receivedStoryId) {
  storyId = receivedStoryId;
  currentPage = 0;
  currentLine = 0;
  lastUpdateCharacter = -1;
  messageFlow = true;
  startFlag = false;
  readyFlag = true;
  currentText.clear();
  timeUntilDisplay = 0.0f;
  timeElapsed = 1.0f;
  timeForStart = kStartCountdown;
  Show("");
}

void StoryController::Update() {
  if (readyFlag) {
    CountDown();
    return;
  }
  if (!startFlag) return;
  if (Typewriter::PrimaryPointerPressed()) OnTap();
  // startFlag is tested again because OnTap may just have closed the story.
  if (startFlag && messageFlow) Type();
}

void StoryController::CountDown() {
  if (timeForStart > kStartCountdown) return;  // not started by InitAndStart yet
  // Scaling by kStartCountdown makes the 1.5 run out in one second: a frame of 0.1 s takes off
  // 0.15.
  timeForStart -= kStartCountdown * Time::deltaTime();
  if (timeForStart > 0.0f) return;
  readyFlag = false;
  // Set before SetNextLine, which calls Close when the story has no line; set afterwards, it would
  // let a closed story take taps again.
  startFlag = true;
  SetNextLine();
}

const std::vector<std::string>* StoryController::CurrentPage() const {
  if (currentPage < 0 || static_cast<std::size_t>(currentPage) >= scenarioList.size()) return nullptr;
  return &scenarioList[static_cast<std::size_t>(currentPage)];
}

void StoryController::SetNextLine() {
  const std::vector<std::string>* page = CurrentPage();
  if (page == nullptr || currentLine < 0 || static_cast<std::size_t>(currentLine) >= page->size()) {
    // A story without lines would leave the player in front of an empty page with no way on.
    Debug::LogWarning("StoryController: story '" + storyId + "' has no line " + std::to_string(currentLine) +
                      " on page " + std::to_string(currentPage) + "; closing it");
    Close();
    return;
  }
  currentText = (*page)[static_cast<std::size_t>(currentLine)];
  ++currentLine;
  // At 0.05 s a character, a line of 20 characters takes one second. timeElapsed, set next, is the
  // clock time at which the line began, not a duration.
  timeUntilDisplay = intervalForCharacterDisplay * static_cast<float>(Typewriter::CharacterCount(currentText));
  timeElapsed = Time::time();
  lastUpdateCharacter = -1;
}

void StoryController::OnTap() {
  if (messageFlow) {
    messageFlow = false;
    lastUpdateCharacter = static_cast<int>(Typewriter::CharacterCount(currentText));
    Show(currentText);
    return;
  }
  const std::vector<std::string>* page = CurrentPage();
  if (page != nullptr && static_cast<std::size_t>(currentLine) < page->size()) {
    messageFlow = true;
    SetNextLine();
  } else if (static_cast<std::size_t>(currentPage) + 1 < scenarioList.size()) {
    ++currentPage;
    currentLine = 0;
    Show("");
    messageFlow = true;
    SetNextLine();
  } else {
    Close();
  }
}

void StoryController::Type() {
  const std::size_t length = Typewriter::CharacterCount(currentText);
  const std::size_t shown = Typewriter::VisibleCharacters(Time::time() - timeElapsed, timeUntilDisplay, length);
  // The label is rewritten only when the count changes, so typing ends on the first frame that
  // finds the whole line already drawn.
  if (static_cast<int>(shown) != lastUpdateCharacter) {
    Show(Typewriter::FirstCharacters(currentText, shown));
    lastUpdateCharacter = static_cast<int>(shown);
  } else if (shown > 0 && shown == length) {
    messageFlow = false;
  }
}

void StoryController::Show(const std::string& visiblePart) {
  Text* label = uiText.Get();
  if (label == nullptr) return;
  std::string text;
  if (const std::vector<std::string>* page = CurrentPage()) {
    // While the line at index 2 types, currentLine is 3, so the lines at 0 and 1 go above it.
    const std::size_t earlier = currentLine > 0 ? static_cast<std::size_t>(currentLine - 1) : 0;
    for (std::size_t i = 0; i < earlier && i < page->size(); ++i) text += (*page)[i] + std::string(kLineSeparator);
  }
  label->text = text + visiblePart;
}

void StoryController::ButtonClickForSkipStory() { Close(); }

void StoryController::Close() {
  // Once closed the page takes no more taps, so the story is never closed twice.
  startFlag = false;
  readyFlag = false;
  DialogHost::Current().ClosePopupDialogStory(storyId);
}

}  // namespace velmora
