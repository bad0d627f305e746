#pragma once
// Registers the scene-effect components with the ComponentRegistry, so that room and close-up templates can
// place them by type name: "EventFader", "EventRotater", "EventSlider", "ObjectFader", "ObjectSwitcher",
// "ObjectShaker". None of them has authored fields. Safe to call more than once.

namespace velmora {

void RegisterEffectComponents();

}  // namespace velmora
