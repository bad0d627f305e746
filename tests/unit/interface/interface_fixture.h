#pragma once
// Shared set-up of the interface tests: a headless engine with the interface hooks installed, and small
// builders for the scene objects the tests use. Screen points come from world points through the main camera,
// so the tests read in world units.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "backends/headless/headless_runner.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/event_system.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/interface_components.h"
#include "platform/sprite.h"

namespace velmora::testing {

// The first 24 bytes of a PNG of the given size: all the sprite record reads.
inline std::string PngHeader(std::uint32_t width, std::uint32_t height) {
  std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (std::uint32_t v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((v >> shift) & 0xFF));
  return bytes;
}

// The component a test relies on; a missing one ends the test run at once rather than crashing somewhere later.
template <typename T>
T& Required(const GameObject* object) {
  T* component = object != nullptr ? object->GetComponent<T>() : nullptr;
  if (component == nullptr) {
    ADD_FAILURE() << "missing component";
    std::abort();
  }
  return *component;
}

class InterfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallInterfaceHooks();
    EventSystem::Reset();
  }
  void TearDown() override { EventSystem::Reset(); }

  static Vector2 ScreenOf(Vector2 world) {
    return Camera::Main().WorldToScreenPoint(Vector3(world.x, world.y, 0.0f)).xy();
  }
  void TapWorld(Vector2 world) { runner.TapAt(ScreenOf(world)); }
  void DownAt(Vector2 world) { runner.PointerDown(ScreenOf(world)); }
  void MoveTo(Vector2 world) { runner.PointerMove(ScreenOf(world)); }
  void UpAt(Vector2 world) { runner.PointerUp(ScreenOf(world)); }

  // An object with a rectangle of `size` at `position` (local to the parent).
  static GameObject* Box(const std::string& name, GameObject* parent, Vector2 position, Vector2 size) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform().localPosition = Vector3(position.x, position.y, 0.0f);
    object->transform().size = size;
    return object;
  }
  // The same with an Image that takes presses.
  static GameObject* ImageBox(const std::string& name, GameObject* parent, Vector2 position, Vector2 size) {
    GameObject* object = Box(name, parent, position, size);
    object->AddComponent<Image>();
    return object;
  }
  static GameObject* CanvasRoot(const std::string& name, int sortOrder) {
    GameObject* root = GameObject::Create(name);
    root->AddComponent<Canvas>()->sortOrder = sortOrder;
    return root;
  }

  HeadlessRunner runner;
};

}  // namespace velmora::testing
