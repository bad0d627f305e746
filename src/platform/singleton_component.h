#pragma once
// SingletonComponent<T>: base of the game's managers, reached through T::Instance().
//   - Instance() returns the remembered instance;
//   - when none is remembered (or it was destroyed), it takes the first live T in the loaded scenes and the
//     persistent root, remembers it and returns it;
//   - when there is none, it logs an error naming the type and returns nullptr.
// Awake remembers the first instance and destroys a newer duplicate (derived Awake should call
// SingletonComponent<T>::Awake() first and stop when CheckInstance() reported a duplicate).
// The remembered instance is a Ref, so it is forgotten by itself when its object is destroyed.

#include <string>
#include <typeinfo>

#include "platform/component.h"
#include "platform/ref.h"

namespace velmora {

namespace detail {
// Demangled type name without the namespace, for log lines.
std::string ReadableTypeName(const char* mangled);
void LogMissingSingleton(const std::string& typeName);
void LogDuplicateSingleton(const std::string& typeName, const Component& duplicate);
// First live component for which `matches` holds, in the loaded scenes then the persistent root, depth first.
Component* FindFirstComponent(bool (*matches)(const Component&));
}  // namespace detail

template <typename T>
class SingletonComponent : public Component {
 public:
  static T* Instance() {
    if (T* remembered = instance_.Get(); remembered != nullptr && !remembered->isDestroying()) return remembered;
    auto* found = static_cast<T*>(detail::FindFirstComponent(&IsT));
    if (found == nullptr) {
      detail::LogMissingSingleton(TypeName());
      return nullptr;
    }
    instance_ = Ref<T>(found);
    return found;
  }
  // True when an instance exists, without logging.
  static bool HasInstance() {
    if (T* remembered = instance_.Get(); remembered != nullptr && !remembered->isDestroying()) return true;
    return detail::FindFirstComponent(&IsT) != nullptr;
  }
  // Forgets the remembered instance (tests; a scene unload does it by destroying the object).
  static void ResetInstance() { instance_.Reset(); }
  static std::string TypeName() { return detail::ReadableTypeName(typeid(T).name()); }

  void Awake() override { CheckInstance(); }

 protected:
  // Remembers this as the instance, or destroys it when another live instance is remembered.
  // Returns false for a destroyed duplicate.
  bool CheckInstance() {
    T* self = static_cast<T*>(this);
    T* remembered = instance_.Get();
    if (remembered == nullptr || remembered->isDestroying()) {
      instance_ = Ref<T>(self);
      return true;
    }
    if (remembered == self) return true;
    detail::LogDuplicateSingleton(TypeName(), *this);
    Component::Destroy(this);
    return false;
  }

 private:
  static bool IsT(const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }
  static inline Ref<T> instance_;
};

}  // namespace velmora
