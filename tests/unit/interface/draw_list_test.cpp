// The draw list: order, what is left out, colours, clips, and no growth once it has settled.

#include <string>
#include <vector>

#include "interface_fixture.h"
#include "platform/draw_list.h"
#include "platform/scroll_rect.h"
#include "platform/sprite_renderer.h"
#include "platform/text.h"

namespace velmora::testing {
namespace {

class DrawListTest : public InterfaceTest {
 protected:
  // One sprite serves all the world sprites. They can still be told apart, because Order reads the
  // name of the source object and not that of the picture.
  std::shared_ptr<const Sprite> picture = MakeSprite("picture", PngHeader(133, 267));

  SpriteRenderer* WorldSprite(const std::string& name, GameObject* parent, int order) {
    auto* renderer = GameObject::Create(name, parent)->AddComponent<SpriteRenderer>();
    renderer->sprite = picture;
    renderer->sortingOrder = order;
    return renderer;
  }
  // Source names of the picture commands, in order.
  std::vector<std::string> Order() {
    // The shared list is rebuilt on each call, so after Order() a test can also look into list
    // itself. Commands without a source object are passed over, having no name to give.
    BuildDrawList(list);
    std::vector<std::string> names;
    for (const DrawCommand& c : list)
      if (c.source != nullptr) names.push_back(c.source->name());
    return names;
  }
  DrawList list;
};

TEST_F(DrawListTest, WorldBySortingOrderThenCanvasesBySortOrderEachInHierarchyOrder) {
  // The objects are created in an order that differs from the expected one: the popup before the
  // header, and the world sprites last. A list that merely followed creation would fail.
  CanvasRoot("Popup", 2);
  ImageBox("PopupImage", GameObject::Find("Popup"), {}, {1.0f, 1.0f});
  GameObject* header = CanvasRoot("Header", 1);
  GameObject* panel = ImageBox("Panel", header, {}, {1.0f, 1.0f});
  ImageBox("PanelChild", panel, {}, {1.0f, 1.0f});
  ImageBox("AfterPanel", header, {}, {1.0f, 1.0f});
  WorldSprite("Front", nullptr, 5);
  WorldSprite("Back", nullptr, -1);
  WorldSprite("Middle", nullptr, 0);
  EXPECT_EQ(Order(), (std::vector<std::string>{"Back", "Middle", "Front", "Panel", "PanelChild", "AfterPanel",
                                               "PopupImage"}));

  // The child has to move along with its panel. The popup's new order 0 is below the header's 1,
  // so its image now comes first among the canvases.
  panel->SetSiblingIndex(1);  // now after "AfterPanel"
  Required<Canvas>(GameObject::Find("Popup")).sortOrder = 0;
  EXPECT_EQ(Order(), (std::vector<std::string>{"Back", "Middle", "Front", "PopupImage", "AfterPanel", "Panel",
                                               "PanelChild"}));
}

TEST_F(DrawListTest, NestedCanvasWithItsOwnSortOrderIsARootOfItsOwn) {
  GameObject* low = CanvasRoot("Low", 0);
  GameObject* nested = ImageBox("Nested", low, {}, {1.0f, 1.0f});
  auto* canvas = nested->AddComponent<Canvas>();
  // The 9 has no effect until overrideSorting is set. Before that, Nested is drawn first because
  // it is the first child of Low; afterwards the three canvases sort as 0, 5, 9 and it comes last.
  canvas->sortOrder = 9;
  ImageBox("LowImage", low, {}, {1.0f, 1.0f});
  CanvasRoot("High", 5);
  ImageBox("HighImage", GameObject::Find("High"), {}, {1.0f, 1.0f});
  EXPECT_EQ(Order(), (std::vector<std::string>{"Nested", "LowImage", "HighImage"})) << "part of its parent";
  canvas->overrideSorting = true;
  EXPECT_EQ(Order(), (std::vector<std::string>{"LowImage", "HighImage", "Nested"}));
}

TEST_F(DrawListTest, InactiveDisabledAndInvisibleAreLeftOut) {
  GameObject* canvas = CanvasRoot("Canvas", 0);
  GameObject* hidden = ImageBox("Hidden", canvas, {}, {1.0f, 1.0f});
  ImageBox("UnderHidden", hidden, {}, {1.0f, 1.0f});
  // UnderHidden stays active itself and has to vanish because of its parent.
  hidden->SetActive(false);
  // Each of the next four objects fails a different condition: a disabled component, alpha 0, a
  // rectangle without size, and a text without characters.
  Required<Image>(ImageBox("Disabled", canvas, {}, {1.0f, 1.0f})).SetEnabled(false);
  Required<Image>(ImageBox("Transparent", canvas, {}, {1.0f, 1.0f})).color = Color::White().WithAlpha(0.0f);
  ImageBox("NoSize", canvas, {}, {0.0f, 0.0f});
  GameObject::Create("EmptyText", canvas)->AddComponent<Text>();
  Required<Image>(ImageBox("Shown", canvas, {}, {1.0f, 1.0f})).color = Color(1.0f, 0.5f, 0.0f, 0.25f);
  EXPECT_EQ(Order(), (std::vector<std::string>{"Shown"}));
  EXPECT_EQ(list[0].type, DrawCommandType::FilledRect) << "an image without a sprite is a plain rectangle";
  EXPECT_EQ(list[0].color, Color(1.0f, 0.5f, 0.0f, 0.25f));
}

TEST_F(DrawListTest, CommandsCarryWorldCornersAfterScaleAndTurn) {
  SpriteRenderer* renderer = WorldSprite("Sprite", nullptr, 0);
  // The shared sprite is const, so the pivot is changed on a copy. With the pivot in the lower
  // left, corner 0 falls exactly on the object's position, which keeps the expected numbers
  // simple.
  Sprite lowerLeftPivot = *picture;
  lowerLeftPivot.pivot = {0.0f, 0.0f};
  renderer->sprite = std::make_shared<const Sprite>(lowerLeftPivot);
  Transform& t = renderer->transform();
  t.localPosition = {1.0f, 2.0f, 0.0f};
  t.localScale = {2.0f, 1.0f};
  t.localRotationZ = 90.0f;
  BuildDrawList(list);
  ASSERT_EQ(list.size(), 1u);
  const DrawCommand& c = list[0];
  EXPECT_EQ(c.type, DrawCommandType::Sprite);
  EXPECT_EQ(c.sprite->name, "picture");
  // 133 x 267 pixels = about 1 x 2 units; scaled to 2 x 2, then turned a quarter left about the pivot.
  const float w = 2.0f * 133.0f / Design::kPixelsPerUnit;
  const float h = 267.0f / Design::kPixelsPerUnit;
  // Corners run lower left, lower right, upper right in the sprite's own frame. Scaled first,
  // corner 1 is (w, 0) and the quarter turn makes it (0, w), hence (1, 2 + w). Corner 2 is (w, h)
  // and becomes (-h, w), hence x = 1 - h. Turning before scaling would leave corner 1 at half that
  // height.
  EXPECT_NEAR(c.corners[0].x, 1.0f, 1e-4f);
  EXPECT_NEAR(c.corners[0].y, 2.0f, 1e-4f);
  EXPECT_NEAR(c.corners[1].x, 1.0f, 1e-4f);
  EXPECT_NEAR(c.corners[1].y, 2.0f + w, 1e-4f);
  EXPECT_NEAR(c.corners[2].x, 1.0f - h, 1e-4f);
  EXPECT_NEAR(c.rotationZ, 90.0f, 1e-4f);
}

TEST_F(DrawListTest, TextCommandsCarryTheirLayout) {
  GameObject* label = Box("Label", CanvasRoot("Canvas", 0), {}, {4.0f, 1.0f});
  // Only the height is scaled. The font size follows it, from 32 to 16, and so does the box, from
  // 1.0 to 0.5.
  label->transform().localScale = {1.0f, 0.5f};
  auto* text = label->AddComponent<Text>();
  text->text = "脱出ゲーム";
  text->fontSize = 32.0f;
  text->alignment = TextAnchor::MiddleCenter;
  text->wrap = false;
  BuildDrawList(list);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].type, DrawCommandType::Text);
  EXPECT_EQ(list[0].text, "脱出ゲーム");
  EXPECT_FLOAT_EQ(list[0].fontSize, 16.0f);
  EXPECT_EQ(list[0].alignment, TextAnchor::MiddleCenter);
  EXPECT_FALSE(list[0].wrap);
  EXPECT_NEAR(list[0].bounds.height, 0.5f, 1e-5f);
}

TEST_F(DrawListTest, ScrollViewsClipTheirContentAndRestoreTheOuterClip) {
  // Outer covers -2 to 2 both ways. Inner is centred on x = 1 and 4 wide, so it reaches from -1 to
  // 3 and is cut at 2. That leaves an inner clip 3 wide, starting at -1.
  GameObject* outer = Box("Outer", CanvasRoot("Canvas", 0), {}, {4.0f, 4.0f});
  outer->AddComponent<ScrollRect>();
  GameObject* inner = Box("Inner", outer, {1.0f, 0.0f}, {4.0f, 1.0f});
  inner->AddComponent<ScrollRect>();
  ImageBox("Item", inner, {}, {1.0f, 1.0f});
  ImageBox("AfterInner", outer, {}, {1.0f, 1.0f});
  BuildDrawList(list);
  std::vector<DrawCommandType> types;
  for (const DrawCommand& c : list) types.push_back(c.type);
  using T = DrawCommandType;
  // The boxes with a ScrollRect have no Image, so they add clip commands only. The indices below
  // rely on this exact sequence, which is why a mismatch ends the test.
  ASSERT_EQ(types, (std::vector<T>{T::PushClip, T::PushClip, T::FilledRect, T::PopClip, T::FilledRect, T::PopClip}));
  EXPECT_EQ(list[1].bounds, (Rect{-1.0f, -0.5f, 3.0f, 1.0f})) << "the inner clip lies within the outer one";
  // A PopClip command carries the state to go back to: the first returns to the outer rectangle,
  // the second to no clip.
  EXPECT_TRUE(list[3].clipActive);
  EXPECT_EQ(list[3].bounds, (Rect{-2.0f, -2.0f, 4.0f, 4.0f}));
  EXPECT_FALSE(list[5].clipActive);
}

TEST_F(DrawListTest, RebuildingTheSameSceneDoesNotGrowTheList) {
  GameObject* canvas = CanvasRoot("Canvas", 0);
  for (int i = 0; i < 20; ++i) ImageBox("Image" + std::to_string(i), canvas, {}, {1.0f, 1.0f});
  BuildDrawList(list);
  // The capacity is taken after the first build, which is allowed to allocate. A size that stays
  // at 20 also shows that a build replaces the old commands instead of adding to them.
  const std::size_t capacity = list.capacity();
  for (int frame = 0; frame < 5; ++frame) BuildDrawList(list);
  EXPECT_EQ(list.size(), 20u);
  EXPECT_EQ(list.capacity(), capacity);
}

TEST_F(DrawListTest, TheRenderHookPresentsEachFrame) {
  ImageBox("Image", CanvasRoot("Canvas", 0), {}, {1.0f, 1.0f});
  std::size_t presented = 0;
  // The callback holds a reference to a local variable, so no frame may be stepped once this test
  // body has ended.
  runner.video().onPresent = [&presented](const DrawList& frame) { presented = frame.size(); };
  runner.StepFrames(2);
  EXPECT_EQ(runner.video().presentedFrames, 2);
  EXPECT_EQ(presented, 1u);
  EXPECT_EQ(LastDrawList().size(), 1u);
}

}  // namespace
}  // namespace velmora::testing
