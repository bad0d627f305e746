/*
 * Keeps one process-wide map from type name to factory, which Register fills and Find reads. The
 * map is sorted, so TypeNames lists the names in byte order.
 */
#include "platform/component_registry.h"

#include <map>
#include <utility>

#include "platform/log.h"

namespace velmora {

namespace {
// std::less<> lets find take a string_view without building a string.
std::map<std::string, ComponentFactory, std::less<>>& Factories() {
  static std::map<std::string, ComponentFactory, std::less<>> factories;
  return factories;
}
}  // namespace

void ComponentRegistry::Register(std::string_view typeName, ComponentFactory factory) {
  if (typeName.empty() || !factory) {
    Debug::LogError("ComponentRegistry::Register: a type needs a name and a factory");
    return;
  }
  Factories().insert_or_assign(std::string(typeName), std::move(factory));
}

bool ComponentRegistry::IsRegistered(std::string_view typeName) { return Find(typeName) != nullptr; }

// The pointer stays good until the name is unregistered or the map is cleared; registering the
// name again changes the factory behind it.
const ComponentFactory* ComponentRegistry::Find(std::string_view typeName) {
  auto& factories = Factories();
  auto it = factories.find(typeName);
  return it == factories.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::TypeNames() {
  std::vector<std::string> names;
  for (const auto& [name, factory] : Factories()) names.push_back(name);
  return names;
}

void ComponentRegistry::Unregister(std::string_view typeName) {
  auto& factories = Factories();
  if (auto it = factories.find(typeName); it != factories.end()) factories.erase(it);
}

void ComponentRegistry::Clear() { Factories().clear(); }

}  // namespace velmora
