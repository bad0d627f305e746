// Point queries: front-most first, layer masks, what does not count, turned and scaled boxes.

#include <string>
#include <vector>

#include "interface_fixture.h"
#include "platform/box_collider2d.h"
#include "platform/layers.h"
#include "platform/physics2d.h"
#include "platform/scroll_rect.h"
#include "platform/sprite_renderer.h"

namespace velmora::testing {
namespace {

// Builds small scenes of box colliders and checks which of them a point query finds, and in what
// order. Collider makes the boxes and NamesAt turns the answer into a list of object names, so
// that one comparison covers both the hits and their order. The tests go through drawing order,
// layer masks and inactive objects, rotation and scale, size taken from a picture, and clipping by
// a scroll view. Boxes are usually stacked on the origin, so a missing name means the query left
// it out, not that the point lay elsewhere.
class Physics2DTest : public InterfaceTest {
 protected:
  static BoxCollider2D* Collider(const std::string& name, GameObject* parent, int layer, Vector2 position = {},
                                 Vector2 size = {2.0f, 2.0f}) {
    GameObject* object = Box(name, parent, position, {});
    object->SetLayer(layer);
    auto* collider = object->AddComponent<BoxCollider2D>();
    // The object itself is made with no size, so the area comes from the collider alone. The
    // default 2 x 2 reaches one unit each way from the position.
    collider->size = size;
    return collider;
  }
  // The default max of -1 sets no limit, while 0 asks for no results at all. Names keep the order
  // of the query.
  static std::vector<std::string> NamesAt(Vector2 point, int mask = Layers::kAllLayers, int max = -1) {
    std::vector<std::string> names;
    for (BoxCollider2D* c : Physics2D::OverlapPointAll(point, mask, max)) names.push_back(c->gameObject()->name());
    return names;
  }
};

TEST_F(Physics2DTest, FrontMostComesFirst) {
  // World objects by sorting order (a child without a renderer takes its parent's), then canvases above them
  // by sort order, later siblings in front of earlier ones.
  GameObject* room = GameObject::Create("Room");
  room->AddComponent<SpriteRenderer>()->sortingOrder = 2;
  Collider("RoomTouch", room, Layers::MainRoom);
  GameObject* floor = GameObject::Create("Floor");
  floor->AddComponent<SpriteRenderer>()->sortingOrder = 1;
  Collider("FloorTouch", floor, Layers::MainRoom);
  GameObject* popup = CanvasRoot("Popup", 3);
  GameObject* header = CanvasRoot("Header", 1);
  Collider("PopupBack", popup, Layers::MainRoom);
  Collider("PopupFront", popup, Layers::MainRoom);
  Collider("HeaderPart", header, Layers::MainRoom);
  // Popup has sort order 3 and Header 1, so both popup parts precede HeaderPart. Room at 2 then
  // beats Floor at 1.
  EXPECT_EQ(NamesAt({0.0f, 0.0f}),
            (std::vector<std::string>{"PopupFront", "PopupBack", "HeaderPart", "RoomTouch", "FloorTouch"}));
  // The limit is applied after sorting, so the two kept are the front-most two.
  EXPECT_EQ(NamesAt({0.0f, 0.0f}, Layers::kAllLayers, 2), (std::vector<std::string>{"PopupFront", "PopupBack"}));
}

TEST_F(Physics2DTest, OnlyTheMaskedLayersOfActiveObjectsWithEnabledCollidersCount) {
  GameObject* root = GameObject::Create("Root");
  Collider("Main", root, Layers::MainRoom);
  Collider("Sub", root, Layers::SubRoom);
  BoxCollider2D* disabled = Collider("Disabled", root, Layers::MainRoom);
  disabled->SetEnabled(false);
  GameObject* hiddenParent = Box("HiddenParent", root, {}, {});
  Collider("UnderHidden", hiddenParent, Layers::MainRoom);
  // Only the parent is switched off. The child's own flag and collider stay on, so this checks
  // that the state of ancestors counts.
  hiddenParent->SetActive(false);
  Collider("Far", root, Layers::MainRoom, {5.0f, 0.0f});

  EXPECT_EQ(NamesAt({0.0f, 0.0f}, Layers::GetMask("MainRoom")), (std::vector<std::string>{"Main"}));
  EXPECT_EQ(NamesAt({0.0f, 0.0f}, Layers::GetMask("SubRoom")), (std::vector<std::string>{"Sub"}));
  // Sub was made after Main under the same root, so it lies in front.
  EXPECT_EQ(NamesAt({0.0f, 0.0f}, Layers::GetMask("SubRoom", "MainRoom")), (std::vector<std::string>{"Sub", "Main"}));
  EXPECT_TRUE(NamesAt({0.0f, 0.0f}, Layers::GetMask("GimmickPopup")).empty());
  EXPECT_TRUE(NamesAt({0.0f, 0.0f}, Layers::kAllLayers, 0).empty());
  // Far covers x from 4 to 6 and y from -1 to 1. The boxes around the origin end at x = 1.
  EXPECT_EQ(Physics2D::OverlapPoint({5.0f, 0.5f}, Layers::GetMask("MainRoom"))->gameObject()->name(), "Far");
}

TEST_F(Physics2DTest, BoxesTurnAndScaleWithTheirObjects) {
  struct Case {
    const char* name;
    float rotation;
    Vector2 scale;
    Vector2 point;
    bool hit;
  };
  // A 4 x 1 box at the origin.
  const Case cases[] = {
      {"AlongTheLongSide", 0.0f, {1.0f, 1.0f}, {1.8f, 0.0f}, true},
      {"TurnedAwayFromThePoint", 90.0f, {1.0f, 1.0f}, {1.8f, 0.0f}, false},
      {"TurnedOntoThePoint", 90.0f, {1.0f, 1.0f}, {0.0f, 1.8f}, true},
      {"ScaledDown", 0.0f, {0.5f, 1.0f}, {1.8f, 0.0f}, false},
      {"ScaledUp", 0.0f, {2.0f, 1.0f}, {3.5f, 0.0f}, true},
      {"ScaledToNothing", 0.0f, {0.0f, 1.0f}, {0.0f, 0.0f}, false},
  };
  // Unscaled, the box reaches 2 along x and 0.5 along y. A quarter turn swaps these, so x = 1.8
  // falls outside and y = 1.8 inside. Halving x brings the reach down to 1, doubling it gives 4,
  // and a scale of 0 leaves nothing to hit even at the centre.
  for (const Case& c : cases) {
    GameObject* parent = GameObject::Create("Parent");
    // Rotation and scale go on the parent, so the collider has to take them through the hierarchy.
    parent->transform().localRotationZ = c.rotation;
    parent->transform().localScale = c.scale;
    Collider("Box", parent, Layers::Default, {}, {4.0f, 1.0f});
    EXPECT_EQ(!NamesAt(c.point).empty(), c.hit) << c.name;
    GameObject::Destroy(parent);
    // A frame runs after Destroy so that the box of one case cannot answer the query of the next.
    runner.StepFrames(1);
  }
}

TEST_F(Physics2DTest, ColliderWithoutASizeFitsItsPicture) {
  GameObject* object = Box("Picture", CanvasRoot("Canvas", 0), {}, {3.0f, 1.0f});
  object->AddComponent<Image>();
  // No size is set here. The 3 x 1 picture reaches 1.5 along x, which puts 1.4 inside and 1.6
  // outside.
  object->AddComponent<BoxCollider2D>()->fitToPicture = true;
  EXPECT_EQ(NamesAt({1.4f, 0.0f}).size(), 1u);
  EXPECT_TRUE(NamesAt({1.6f, 0.0f}).empty());
}

TEST_F(Physics2DTest, CollidersScrolledOutOfAViewDoNotCount) {
  GameObject* view = Box("View", CanvasRoot("Canvas", 0), {}, {2.0f, 2.0f});
  view->AddComponent<ScrollRect>()->content = Box("Content", view, {}, {});
  Collider("Inside", view->FindChild("Content"), Layers::UI, {0.0f, 0.0f}, {1.0f, 1.0f});
  // The view ends at x = 1, so the point (3, 0) is inside this collider but outside the view that
  // clips it.
  Collider("Outside", view->FindChild("Content"), Layers::UI, {3.0f, 0.0f}, {1.0f, 1.0f});
  EXPECT_EQ(NamesAt({0.0f, 0.0f}), (std::vector<std::string>{"Inside"}));
  EXPECT_TRUE(NamesAt({3.0f, 0.0f}).empty());
}

}  // namespace
}  // namespace velmora::testing
