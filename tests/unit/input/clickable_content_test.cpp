/*
 * Checks how a click on the item bar becomes a slot number, and how two small input components
 * behave as frames pass. The click's distance from the left edge of the grid, divided by the page
 * width, gives the slot; a result within the receiver's slot count goes to TouchItemInList. The
 * receiver is found through a shared function, which the fixture sets before each test and clears
 * afterwards. The TapCircle and ClickDetector tests do not use the fixture, so they reset the
 * engine themselves.
 */
#include "input/clickable_content.h"

#include <gtest/gtest.h>

#include <vector>

#include "input/click_detector.h"
#include "input/input_components.h"
#include "input/tap_circle.h"
#include "platform/box_collider2d.h"
#include "platform/camera.h"
#include "platform/component_registry.h"
#include "platform/engine.h"
#include "platform/event_trigger.h"
#include "platform/game_object.h"
#include "platform/grid_layout_group.h"
#include "platform/log.h"
#include "platform/sprite_renderer.h"
#include "platform/template_loader.h"

namespace velmora {
namespace {

class SlotRecorder : public ItemListReceiver {
 public:
  int ItemSlotCount() const override { return slots; }
  void TouchItemInList(int index) override { touched.push_back(index); }
  int slots = 3;
  std::vector<int> touched;
};

class ClickableContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    // The function captures this fixture and outlasts the test, so TearDown must clear it before
    // the fixture is destroyed.
    ClickableContent::SetItemListReceiver([this] { return &recorder; });
    // The bar's grid: 4 units wide, centred at x -2, so its left edge is at world x -4.
    grid = GameObject::Create("Content");
    grid->transform().localPosition = {-2.0f, -3.0f, 0.0f};
    grid->transform().size = {4.0f, 1.0f};
  }
  void TearDown() override {
    ClickableContent::SetItemListReceiver({});
    Engine::Reset();
  }
  void ClickAtWorldX(ClickableContent& click, float x) {
    PointerEventData event;
    // The y of -3 is the grid's own height, so only x varies between clicks.
    event.position = Camera::Main().WorldToScreenPoint({x, -3.0f, 0.0f}).xy();
    click.OnPointerClick(event);
  }

  SlotRecorder recorder;
  GameObject* grid = nullptr;
};

TEST_F(ClickableContentTest, ClickPicksTheSlotUnderThePointerWithinTheSlots) {
  auto* click = grid->AddComponent<ClickableContent>();
  click->pageWidth = 1.0f;
  struct Case {
    float worldX;
    std::vector<int> touched;
  };
  // Pages are 1 wide and start at -4. So x -1.2 gives 2.8, slot 2, and -0.5 gives 3.5, column 3,
  // past the last valid slot 2. At -4.5 the result is -0.5, which cutting off the fraction would
  // turn into slot 0, so it must be refused as negative.
  const Case cases[] = {
      {-4.5f, {}},   // left of the first slot
      {-3.5f, {0}},  // first slot
      {-1.2f, {2}},  // third slot
      {-0.5f, {}},   // a fourth column, but only three slots
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.worldX);
    recorder.touched.clear();
    ClickAtWorldX(*click, c.worldX);
    EXPECT_EQ(recorder.touched, c.touched);
  }
}

TEST_F(ClickableContentTest, PageWidthComesFromTheGridAndMustBePositive) {
  auto* layout = grid->AddComponent<GridLayoutGroup>();
  layout->cellSize = {0.8f, 0.8f};
  layout->spacing = {0.2f, 0.0f};
  layout->padding.left = 0.5f;
  // The layout must be filled in first: the width is already 0.8 + 0.2 = 1.0 as soon as the
  // component has been added.
  auto* click = grid->AddComponent<ClickableContent>();
  EXPECT_FLOAT_EQ(click->pageWidth, 1.0f);
  ClickAtWorldX(*click, -2.4f);  // 1.1 past the first cell's start at -3.5
  EXPECT_EQ(recorder.touched, std::vector<int>{1});

  // A zero width would mean dividing by zero, so the click must be dropped and the list keep its
  // single entry.
  click->pageWidth = 0.0f;
  ClickAtWorldX(*click, -2.4f);
  EXPECT_EQ(recorder.touched, std::vector<int>{1});
}

TEST_F(ClickableContentTest, ClickWithoutAnItemListIsLogged) {
  ClickableContent::SetItemListReceiver({});
  auto* click = grid->AddComponent<ClickableContent>();
  click->pageWidth = 1.0f;
  LogCapture log;
  // With a receiver this x would be slot 0, so the missing receiver is the only reason for the
  // click to fail.
  ClickAtWorldX(*click, -3.5f);
  EXPECT_TRUE(log.Contains("no item list"));
}

TEST_F(ClickableContentTest, TemplatesPlaceTheInputComponents) {
  // Registration comes first so that the loader can find the type by its name.
  RegisterInputComponents();
  // Bar refers to Grid although Grid is listed after it, so the name has to be resolved once both
  // objects exist. The expected width of 1 means 133.4 template pixels to one world unit.
  const nlohmann::json templ = {
      {"name", "Footer"},
      {"children",
       {{{"name", "Bar"},
         {"components", {{{"type", "ClickableContent"}, {"content", "Grid"}, {"pageWidthPx", 133.4}}}}},
        {{"name", "Grid"}}}}};
  GameObject* root = Instantiate(templ, nullptr, "footer_fixture");
  ASSERT_NE(root, nullptr);
  auto* click = root->FindChild("Bar")->GetComponent<ClickableContent>();
  ASSERT_NE(click, nullptr);
  EXPECT_NEAR(click->pageWidth, 1.0f, 1e-5f);
  EXPECT_TRUE(click->content == root->FindChild("Grid"));
}

TEST(TapCircleTest, ColliderGoesAfterAMomentAndTheMarkerAfterItsAnimation) {
  Engine::Reset();
  GameObject* marker = GameObject::Create("TapCircle");
  marker->AddComponent<SpriteRenderer>();
  auto* collider = marker->AddComponent<BoxCollider2D>();
  auto* tap = marker->AddComponent<TapCircle>();
  tap->_AnimationTime = 0.5f;
  tap->_StartWidth = 0.2f;
  tap->_Width = 0.3f;  // 0.5 - 0.1 + 0.15 = 0.55 s
  // The handle turns false when the object is destroyed, whereas the raw marker pointer would
  // dangle.
  Ref<GameObject> handle = marker->ref();
  for (int i = 0; i < 2; ++i) Engine::Step();
  EXPECT_TRUE(collider->enabled());
  // Step 2 is at 0.03 s and step 5 at 0.08 s, so the collider goes off between them. The marker's
  // 0.55 s is 33 frames: it is alive after 32 and gone after 35.
  for (int i = 0; i < 3; ++i) Engine::Step();
  EXPECT_FALSE(collider->enabled());
  for (int i = 0; i < 27; ++i) Engine::Step();  // 32 frames: 0.53 s
  EXPECT_TRUE(handle);
  for (int i = 0; i < 3; ++i) Engine::Step();
  EXPECT_FALSE(handle);
  Engine::Reset();
}

TEST(ClickDetectorTest, LogsEveryClickOnItsImage) {
  Engine::Reset();
  GameObject* image = GameObject::Create("ClickImage");
  auto* trigger = image->AddComponent<EventTrigger>();
  auto* detector = GameObject::Create("Detector")->AddComponent<ClickDetector>();
  detector->ClickImage = image->ref();
  // One frame passes with ClickImage already set, before the click arrives. The capture starts
  // after it, so the expected line can only come from the click.
  Engine::Step();
  LogCapture log;
  trigger->OnPointerClick(PointerEventData{});
  EXPECT_TRUE(log.HasLine("ClickDetector:OnClickItem"));
  Engine::Reset();
}

}  // namespace
}  // namespace velmora
