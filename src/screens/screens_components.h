#pragma once
// Registers the screens' component types with the ComponentRegistry so that scenes can place them:
// "HomeManager". Safe to call more than once.

namespace velmora {

void RegisterScreensComponents();

}  // namespace velmora
