/*
 * Pairs each component name with a callback that fills the new component from its JSON fields;
 * BaseRoom is read through the template context because it refers to another object.
 */
#include "game/game_components.h"

#include "game/background_manager.h"
#include "game/room_manager.h"
#include "platform/component_registry.h"
#include "platform/template_context.h"

namespace velmora {

void RegisterGameComponents() {
  ComponentRegistry::Register<RoomManager>(
      "RoomManager", [](RoomManager& rooms, const nlohmann::json& fields, TemplateContext& context) {
        context.ReadObject(fields, "BaseRoom", rooms.BaseRoom);
      });
  ComponentRegistry::Register<BackgroundManager>(
      "BackgroundManager", [](BackgroundManager&, const nlohmann::json&, TemplateContext&) {});
}

}  // namespace velmora
