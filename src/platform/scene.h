#pragma once
// A loaded scene: a name and its root objects, which it owns. The persistent root is a scene of its own that
// no scene load ends.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/game_object.h"

namespace velmora {

class GameObject;

class Scene {
 public:
  explicit Scene(std::string_view name) : name_(name) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int rootCount() const { return static_cast<int>(roots_.size()); }
  GameObject* GetRoot(int index) const;
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  // First root with this name, active or not.
  GameObject* FindRoot(std::string_view name) const;

 private:
  friend class GameObject;
  friend struct EngineAccess;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace velmora
