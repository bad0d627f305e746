#pragma once
// Component type name -> factory, for templates and scenes. A factory adds its component to the object and
// reads the component's fields from the JSON object (the component's entry, "type" included).
//
// Registration is explicit, never from static initialisers: each folder exposes a function that registers its
// own component types (for example `RegisterInterfaceComponents()` in platform, `RegisterEffectComponents()`
// in effects), and the program and the tests that load templates call the ones they need before loading.
// Registering a name again replaces its factory, so calling a registration function twice is harmless.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/game_object.h"
#include "platform/template_context.h"

namespace velmora {

// Returns the added component, or nullptr when it could not be made (the loader logs it and goes on).
using ComponentFactory = std::function<Component*(GameObject& object, const nlohmann::json& fields,
                                                  TemplateContext& context)>;

class ComponentRegistry {
 public:
  static void Register(std::string_view typeName, ComponentFactory factory);
  // Shorthand: adds a T and lets `readFields` fill it.
  template <typename T>
  static void Register(std::string_view typeName,
                       std::function<void(T&, const nlohmann::json&, TemplateContext&)> readFields) {
    Register(typeName, [read = std::move(readFields)](GameObject& object, const nlohmann::json& fields,
                                                      TemplateContext& context) -> Component* {
      T* component = object.AddComponent<T>();
      if (read) read(*component, fields, context);
      return component;
    });
  }
  static bool IsRegistered(std::string_view typeName);
  // nullptr when the name is unknown.
  static const ComponentFactory* Find(std::string_view typeName);
  static std::vector<std::string> TypeNames();
  static void Unregister(std::string_view typeName);
  static void Clear();
};

}  // namespace velmora
