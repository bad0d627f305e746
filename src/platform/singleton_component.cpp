/*
 * Supplies the untemplated half of SingletonComponent: the hierarchy search, readable type names
 * and log lines. The template passes in a type test as a plain function pointer and casts the
 * component found back to its own type, so the test must accept nothing else.
 */
#include "platform/singleton_component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"

namespace velmora::detail {

namespace {
Component* FindIn(const GameObject& object, bool (*matches)(const Component&)) {
  for (const auto& c : object.components()) {
    // An object's own components are tried before its children. Components being destroyed are
    // passed over, but inactive objects are searched too.
    if (!c->isDestroying() && matches(*c)) return c.get();
  }
  for (const auto& child : object.children()) {
    if (Component* found = FindIn(*child, matches)) return found;
  }
  return nullptr;
}
}  // namespace

std::string ReadableTypeName(const char* mangled) {
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, hence std::free. If it fails, the raw name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
  if (const auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}

void LogMissingSingleton(const std::string& typeName) {
  Debug::LogError(typeName + " is nothing");
}

void LogDuplicateSingleton(const std::string& typeName, const Component& duplicate) {
  Debug::LogWarning(typeName + ": another instance is already in use; destroying the one on '" +
                    (duplicate.gameObject() != nullptr ? duplicate.gameObject()->path() : std::string("?")) + "'");
}

Component* FindFirstComponent(bool (*matches)(const Component&)) {
  for (Scene* scene : {&SceneManager::ActiveScene(), &SceneManager::PersistentScene()}) {
    for (const auto& root : scene->roots()) {
      if (Component* found = FindIn(*root, matches)) return found;
    }
  }
  return nullptr;
}

}  // namespace velmora::detail
