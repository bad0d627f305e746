#pragma once
// LanguageLabel: gives the Text on its object the Japanese or the English form of a label when the object is
// created, by the device language, so a scene holds both forms of its own button and dialog texts.

#include <string>

#include "platform/component.h"

namespace velmora {

class LanguageLabel : public Component {
 public:
  std::string japanese;
  std::string english;

  void Awake() override;
};

}  // namespace velmora
