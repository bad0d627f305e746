/*
 * Ties six effect component types to the names by which templates place them. Template data
 * matches the strings, not the class names, so renaming a class must leave its string unchanged.
 */
#include "effects/effect_components.h"

#include "effects/event_fader.h"
#include "effects/event_rotater.h"
#include "effects/event_slider.h"
#include "effects/object_fader.h"
#include "effects/object_shaker.h"
#include "effects/object_switcher.h"
#include "platform/component_registry.h"

namespace velmora {

void RegisterEffectComponents() {
  ComponentRegistry::Register<EventFader>("EventFader", {});
  ComponentRegistry::Register<EventRotater>("EventRotater", {});
  ComponentRegistry::Register<EventSlider>("EventSlider", {});
  ComponentRegistry::Register<ObjectFader>("ObjectFader", {});
  ComponentRegistry::Register<ObjectSwitcher>("ObjectSwitcher", {});
  ComponentRegistry::Register<ObjectShaker>("ObjectShaker", {});
}

}  // namespace velmora
