// The hotspot check of the scripted runs on a small room of its own: one lid drawn from real pixels, with the
// colliders a template might give it, measured by opaque pixels and answered by bare touch areas in front.
#include "hotspot_check.h"
#include "hotspot_overlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "backends/headless/headless_runner.h"
#include "data/touch_event.h"
#include "platform/box_collider2d.h"
#include "platform/draw_list.h"
#include "platform/game_object.h"
#include "platform/layers.h"
#include "platform/sprite_renderer.h"
#include "sdl_test_support.h"

namespace velmora {
namespace {

class HotspotCheckTest : public ::testing::Test {
 public:
  void SetUp() override { ASSERT_TRUE(testing::Runtime().ok()); }

  static GameObject* Child(const std::string& name, GameObject* parent, Vector2 position = {}) {
    GameObject* object = GameObject::Create(name, parent);
    object->SetLayer(Layers::MainRoom);
    object->transform().localPosition = Vector3(position.x, position.y, 0.0f);
    return object;
  }
  static BoxCollider2D* Collider(GameObject* object, Vector2 size, Vector2 offset = {}) {
    auto* collider = object->AddComponent<BoxCollider2D>();
    collider->size = size;
    collider->offset = offset;
    return collider;
  }
  // A room with one lid: a 1 x 1 unit picture whose top-left quarter is clear when `clearCorner`.
  GameObject* RoomWithLid(bool clearCorner) {
    area_ = Child("EventArea", Child("Room", Child("Rooms", nullptr)));
    lid_ = Child("Lid", area_);
    lid_->AddComponent<TouchEvent>()->eventItemList.resize(1);
    const SDL_Color clear{0, 0, 0, 0};
    auto* picture = Child("Object", lid_)->AddComponent<SpriteRenderer>();
    picture->sprite = MakeSprite("lid", testing::SolidPng(40, 40, {200, 80, 40, 255}, clearCorner ? &clear : nullptr),
                                 {0.5f, 0.5f}, 40.0f);
    return lid_;
  }
  // A bare touch area covering the whole lid, before or after it in the hierarchy.
  void BareAreaOverLid(bool inFront) {
    GameObject* closer = Child("Closer", area_);
    closer->AddComponent<TouchEvent>()->eventItemList.resize(1);
    Collider(closer, {1.2f, 1.2f});
    if (!inFront) closer->SetSiblingIndex(0);
  }

  HeadlessRunner runner_;
  GameObject* area_ = nullptr;
  GameObject* lid_ = nullptr;
};

TEST_F(HotspotCheckTest, AThingMustAnswerOverMostOfItsOpaqueDrawing) {
  struct Case {
    const char* name;
    bool clearCorner;
    std::function<void(HotspotCheckTest&, GameObject* lid)> colliders;
    const char* miss;  // what the failure names, "" when the view passes
  };
  const std::vector<Case> cases = {
      {"a collider as large as the picture", false,
       [](HotspotCheckTest&, GameObject* lid) { Collider(Child("TouchPoint", lid), {1.0f, 1.0f}); }, ""},
      {"a thin strip along its top", false,
       [](HotspotCheckTest&, GameObject* lid) { Collider(Child("TouchPoint", lid), {1.0f, 0.25f}, {0.0f, 0.375f}); },
       "Rooms/Room/EventArea/Lid answers a tap on 25% of its drawing"},
      {"no collider at all", false, [](HotspotCheckTest&, GameObject*) {},
       "Rooms/Room/EventArea/Lid answers a tap on 0% of its drawing"},
      // Half of the rectangle, but two thirds of what is drawn: the clear corner does not count.
      {"the right half of a picture with a clear corner", true,
       [](HotspotCheckTest&, GameObject* lid) { Collider(Child("TouchPoint", lid), {0.5f, 1.0f}, {0.25f, 0.0f}); },
       ""},
      {"the right half of a picture drawn all over", false,
       [](HotspotCheckTest&, GameObject* lid) { Collider(Child("TouchPoint", lid), {0.5f, 1.0f}, {0.25f, 0.0f}); },
       "Lid answers a tap on 50% of its drawing"},
      {"a bare touch area in front of it", false,
       [](HotspotCheckTest& t, GameObject*) { t.BareAreaOverLid(true); }, ""},
      {"a bare touch area behind it", false,
       [](HotspotCheckTest& t, GameObject*) { t.BareAreaOverLid(false); }, "Lid answers a tap on 0%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* lid = RoomWithLid(c.clearCorner);
    c.colliders(*this, lid);
    HotspotCheck check;
    const std::optional<std::string> result = check.Check();
    if (*c.miss == '\0') {
      EXPECT_FALSE(result.has_value()) << *result;
    } else {
      ASSERT_TRUE(result.has_value());
      EXPECT_NE(result->find(c.miss), std::string::npos) << *result;
    }
    GameObject::Destroy(GameObject::Find("Rooms"));
    runner_.StepFrames(1);
  }
}

TEST_F(HotspotCheckTest, AViewIsReportedOnceAndAgainWhenItsHotspotsChange) {
  GameObject* lid = RoomWithLid(false);
  HotspotCheck check;
  EXPECT_TRUE(check.CheckIfChanged().has_value());  // nothing answers the lid
  EXPECT_FALSE(check.CheckIfChanged().has_value());  // the same view: already told
  Collider(Child("TouchPoint", lid), {1.0f, 1.0f});
  EXPECT_FALSE(check.CheckIfChanged().has_value());  // mended
  Collider(Child("Rim", lid), {0.1f, 0.1f})->SetEnabled(true);
  lid->FindChild("TouchPoint")->SetActive(false);
  EXPECT_TRUE(check.CheckIfChanged().has_value());  // another set of hotspots, too small again
}

// The outlines of screenshot-hotspots: four edges per hotspot of the view in front, over everything, gone
// with the overlay.
TEST_F(HotspotCheckTest, AnOverlayOutlinesEachHotspotOnlyWhileItLives) {
  GameObject* lid = RoomWithLid(false);
  Collider(Child("TouchPoint", lid), {1.0f, 1.0f});
  BareAreaOverLid(true);
  const auto outlineEdges = [] {
    DrawList list;
    BuildDrawList(list);
    return std::count_if(list.begin(), list.end(), [](const DrawCommand& c) {
      return c.type == DrawCommandType::FilledRect && c.source != nullptr && c.source->parent() != nullptr &&
             c.source->parent()->name() == "HotspotOverlay";
    });
  };
  {
    HotspotOverlay overlay;
    EXPECT_EQ(overlay.outlined(), 2);
    EXPECT_EQ(outlineEdges(), 8);
  }
  EXPECT_EQ(outlineEdges(), 0);  // already in a picture taken before the frame ends
  runner_.StepFrames(1);
  EXPECT_EQ(GameObject::Find("HotspotOverlay"), nullptr);
}

}  // namespace
}  // namespace velmora
