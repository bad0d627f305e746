#include "screens/language_label.h"

#include "platform/backend.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/text.h"

namespace velmora {

void LanguageLabel::Awake() {
  Text* label = gameObject()->GetComponent<Text>();
  if (label == nullptr) {
    Debug::LogWarning("LanguageLabel: no Text on " + gameObject()->path());
    return;
  }
  const std::string& chosen = Backend::IsJapanese() ? japanese : english;
  // An empty form keeps the scene's own text rather than blanking the label.
  if (!chosen.empty()) label->text = chosen;
}

}  // namespace velmora
