#pragma once
// Registers the input components with the ComponentRegistry so that scenes and templates can place them:
// "InputGestureManager", "GameGestureManager", "HomeGestureManager", "ClickableContent", "TapCircle",
// "ClickDetector". Safe to call more than once.

namespace velmora {

void RegisterInputComponents();

}  // namespace velmora
