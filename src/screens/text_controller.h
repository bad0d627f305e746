#pragma once
// TextController: a plain typewriter for a fixed list of lines. It types line 0 at start; each tap starts
// the next line at once while lines remain. Only the line being typed is shown.

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"

namespace velmora {

class Text;

class TextController : public Component {
 public:
  std::vector<std::string> scenarios;
  Ref<Text> uiText;  // the Text on this object when not set
  float intervalForCharacterDisplay = 0.05f;
  int currentLine = 0;  // the next line to type
  std::string currentText;
  float timeUntilDisplay = 0.0f;
  float timeElapsed = 0.0f;
  int lastUpdateCharacter = -1;
  std::string editedText;  // what the label shows

  void Awake() override;
  void Start() override;
  void Update() override;
  void SetNextLine();
};

}  // namespace velmora
