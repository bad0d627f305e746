#pragma once
// Registers the visual helpers with the ComponentRegistry so that scenes can place them: "FadeController",
// "ArrowBlinker", "ImageBlinker", "Blinker", "Autodestruct", "Light", "RoutineRunner". Safe to call more
// than once.

namespace velmora {

void RegisterVisualComponents();

}  // namespace velmora
