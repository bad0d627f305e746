#pragma once
// Connects the game data to the engine: table texts from the asset bundle manager, the tutorial from
// the built-in resources, and the text language from the device service. The program calls this once
// at start-up; unit tests plug in their own sources instead.

namespace velmora {

void InstallDataEngineHooks();

}  // namespace velmora
