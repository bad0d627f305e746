#pragma once
// A room-like set-up for the effect tests: an event area with event objects, each holding a picture
// "Object" and a "TouchPoint", run on the engine's fixed 1/60 s stand-in clock.

#include <gtest/gtest.h>

#include <cmath>

#include "effects/picture_color.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/sprite_renderer.h"

namespace velmora::testing {

enum class PictureKind { None, Image, Sprite };

class EffectsTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Reset(); }
  void TearDown() override { Engine::Reset(); }

  static GameObject* AddPicture(GameObject* object, PictureKind kind) {
    if (kind == PictureKind::Image) object->AddComponent<Image>();
    if (kind == PictureKind::Sprite) object->AddComponent<SpriteRenderer>();
    return object;
  }
  // "EventArea/Event<n>" with "Object" (the picture) and, when asked, "TouchPoint".
  GameObject* MakeEventObject(int n, PictureKind kind = PictureKind::Sprite, bool withTouchPoint = true) {
    if (area == nullptr) area = GameObject::Create("EventArea");
    GameObject* event = GameObject::Create("Event" + std::to_string(n), area);
    GameObject* object = AddPicture(GameObject::Create("Object", event), kind);
    if (withTouchPoint) GameObject::Create("TouchPoint", event);
    return object;
  }
  static void Seconds(float seconds) {
    const int frames = static_cast<int>(std::lround(seconds * 60.0f));
    for (int i = 0; i < frames; ++i) Engine::Step();
  }
  static float Alpha(const GameObject* object) { return GetPictureColor(*object).value_or(Color::Clear()).a; }

  GameObject* area = nullptr;
};

}  // namespace velmora::testing
