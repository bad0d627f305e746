#pragma once
// StoryController: the story page. After a one-second countdown it types the story line by line, each
// line below the earlier lines of its page. A tap while a line types shows it whole; a tap on a finished
// line starts the next line, or the next page, or after the last line closes the story.

#include <string>

#include "data/story_items.h"
#include "platform/component.h"
#include "platform/ref.h"

namespace velmora {

class Text;

class StoryController : public Component {
 public:
  static constexpr float kStartCountdown = 1.5f;
  static constexpr std::string_view kLineSeparator = "\n\n";

  StoryPageList scenarioList;  // pages of lines
  Ref<Text> uiText;            // where the story shows; the Text on this object when not set
  float intervalForCharacterDisplay = 0.05f;
  std::string storyId;
  int currentPage = 0;
  int currentLine = 0;  // the next line to type
  std::string currentText;
  float timeUntilDisplay = 0.0f;
  float timeElapsed = 0.0f;
  int lastUpdateCharacter = -1;
  bool messageFlow = true;
  bool startFlag = false;
  float timeForStart = 10.0f;
  bool readyFlag = true;

  void Awake() override;
  void Update() override;

  // The pages of `receivedStoryId` in the device language (with the tutorial after the first story when
  // the title scene asked for it), then InitAndStart.
  void ShowStory(const std::string& receivedStoryId);
  void InitAndStart(const std::string& receivedStoryId);
  void SetNextLine();
  void ButtonClickForSkipStory();

 private:
  void CountDown();
  void OnTap();
  void Type();
  void Show(const std::string& visiblePart);
  void Close();
  const std::vector<std::string>* CurrentPage() const;
};

}  // namespace velmora
