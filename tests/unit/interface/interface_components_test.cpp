// Templates create the interface components with their fields; bad fields are logged and the rest loads.

#include <nlohmann/json.hpp>

#include "interface_fixture.h"
#include "platform/animation.h"
#include "platform/audio_source.h"
#include "platform/box_collider2d.h"
#include "platform/button.h"
#include "platform/component_registry.h"
#include "platform/grid_layout_group.h"
#include "platform/log.h"
#include "platform/scroll_rect.h"
#include "platform/sprite_renderer.h"
#include "platform/template_loader.h"
#include "platform/text.h"

namespace velmora::testing {
namespace {

// Gives templates a small closed world of assets, one picture and one sound. Every other name
// resolves to null, which the tests of missing assets rely on.
class InterfaceComponentsTest : public InterfaceTest {
 protected:
  void SetUp() override {
    InterfaceTest::SetUp();
    RegisterInterfaceComponents();
    // The resolver captures the fixture in order to return its sprite, so it must not outlive the
    // test.
    SetSpriteResolver([this](std::string_view name) { return name == "bt_menu" ? menu : nullptr; });
    SetAudioClipResolver([](std::string_view name) {
      return name == "se_button1" ? std::make_shared<const AudioClip>(AudioClip{"se_button1", "RIFF"}) : nullptr;
    });
  }
  // Clears both resolvers before the fixture is destroyed, as the sprite resolver would otherwise
  // keep a pointer to a dead object.
  void TearDown() override {
    SetSpriteResolver(nullptr);
    SetAudioClipResolver(nullptr);
    InterfaceTest::TearDown();
  }
  // Made from a PNG header alone: the size 100 by 50 is known, but there are no pixels.
  std::shared_ptr<const Sprite> menu = MakeSprite("bt_menu", PngHeader(100, 50));
};

// Covers one template with nested children. Keys ending in Px are lengths in pixels, which the
// components hold in world units. The collider gives no size and the curtain's colour no alpha, so
// that the defaults are exercised too.
const char* kHeader = R"({
  "name": "Header",
  "components": [{"type": "Canvas", "sortOrder": 4}],
  "children": [
    {"name": "MenuButton", "rectPx": [0, 0, 100, 50], "components": [
      {"type": "Image", "sprite": {"name": "bt_menu", "pivot": [0, 0]}, "color": [1, 1, 1, 0.5]},
      {"type": "Button", "interactable": false},
      {"type": "AudioSource", "clip": "se_button1", "volume": 0.4},
      {"type": "BoxCollider2D"}]},
    {"name": "Label", "components": [{"type": "Text", "text": "Menu", "fontSize": 24, "alignment": "MiddleCenter"}]},
    {"name": "Bar", "sizePx": [500, 100], "components": [
      {"type": "ScrollRect", "content": "Bar/Content", "vertical": false, "snapStepPx": [100, 0]}],
     "children": [{"name": "Content", "components": [
       {"type": "GridLayoutGroup", "cellSizePx": [100, 100], "spacingPx": [10, 0], "constraint": "FixedRowCount",
        "constraintCount": 1, "paddingPx": [5, 5, 0, 0]}]}]},
    {"name": "Curtain", "components": [
      {"type": "Animation", "clips": [
        {"name": "CurtainOpen", "curves": [{"property": "colorA", "keys": [[0, 1], [1, 0]]}]}]},
      {"type": "Image", "color": [0, 0, 0]},
      {"type": "SpriteRenderer", "sprite": "bt_menu", "sortingOrder": 3}]}
  ]
})";

// Reads the fields back from the built objects, one child at a time. Required stops the whole run
// on a missing component, so the fields can be read without a check before each.
TEST_F(InterfaceComponentsTest, TemplateFieldsReachTheComponents) {
  LogCapture log;
  GameObject* header = Instantiate(nlohmann::json::parse(kHeader), nullptr, "header");
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(Required<Canvas>(header).sortOrder, 4);

  GameObject* button = header->FindChild("MenuButton");
  const Image* image = &Required<Image>(button);
  ASSERT_TRUE(image->sprite);
  EXPECT_EQ(image->spriteName(), "bt_menu");
  EXPECT_EQ(image->sprite->pivot, Vector2(0.0f, 0.0f));
  EXPECT_EQ(image->sprite->textureId, menu->textureId) << "a new pivot shares the picture";
  EXPECT_FLOAT_EQ(image->color.a, 0.5f);
  EXPECT_FALSE(Required<Button>(button).interactable);
  ASSERT_TRUE(Required<AudioSource>(button).clip);
  EXPECT_EQ(Required<AudioSource>(button).clip->name, "se_button1");
  EXPECT_FLOAT_EQ(Required<AudioSource>(button).volume, 0.4f);
  EXPECT_TRUE(Required<BoxCollider2D>(button).fitToPicture) << "no size given: fit the picture";

  const Text* label = &Required<Text>(header->FindChild("Label"));
  EXPECT_EQ(label->text, "Menu");
  EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);

  GameObject* bar = header->FindChild("Bar");
  const ScrollRect* scroll = bar->GetComponent<ScrollRect>();
  // The content path in the template starts with the name of the scrolling object itself,
  // "Bar/Content", and must lead to its child.
  EXPECT_EQ(scroll->content.Get(), bar->FindChild("Content"));
  EXPECT_FALSE(scroll->vertical);
  // The 100 pixels of the template arrive divided by Design::kPixelsPerUnit. The cell size,
  // spacing and padding below follow the same rule.
  EXPECT_NEAR(scroll->snapStep.x, 100.0f / Design::kPixelsPerUnit, 1e-5f);
  const auto* grid = bar->FindChild("Content")->GetComponent<GridLayoutGroup>();
  EXPECT_NEAR(grid->cellSize.x, 100.0f / Design::kPixelsPerUnit, 1e-5f);
  EXPECT_NEAR(grid->spacing.x, 10.0f / Design::kPixelsPerUnit, 1e-5f);
  EXPECT_NEAR(grid->padding.left, 5.0f / Design::kPixelsPerUnit, 1e-5f);
  EXPECT_EQ(grid->constraint, GridLayoutGroup::Constraint::FixedRowCount);

  GameObject* curtain = header->FindChild("Curtain");
  ASSERT_NE(Required<Animation>(curtain).GetClip("CurtainOpen"), nullptr);
  EXPECT_EQ(Required<Image>(curtain).color, Color::Black());
  EXPECT_EQ(Required<SpriteRenderer>(curtain).sortingOrder, 3);
  // The lower-case "header" is the template name passed to Instantiate, not the object name
  // "Header". Find gives -1 when no line contains it.
  EXPECT_EQ(log.Find("header"), -1) << "a clean template logs nothing about itself";
}

TEST_F(InterfaceComponentsTest, BadFieldsAreLoggedAndTheRestLoads) {
  struct Case {
    const char* component;
    const char* logFragment;
  };
  // Each component has one fault: an unknown word, a missing asset, a value of the wrong type, or
  // a list that is too short, such as the key [0] where a pair [time, value] is needed. The
  // fragment is what the log must say about it.
  const Case cases[] = {
      {R"({"type": "Text", "text": "ok", "alignment": "Sideways"})", "Sideways"},
      {R"({"type": "Image", "sprite": "no_such_picture"})", "no_such_picture"},
      {R"({"type": "Image", "sprite": 7})", "picture name"},
      {R"({"type": "AudioSource", "clip": "se_missing"})", "se_missing"},
      {R"({"type": "GridLayoutGroup", "padding": [1, 2]})", "padding"},
      {R"({"type": "Animation", "clips": [{"name": "Bad", "curves": [{"property": "wobble", "keys": []}]}]})",
       "wobble"},
      {R"({"type": "Animation", "clips": [{"name": "Bad", "curves": [{"property": "scaleX", "keys": [[0]]}]}]})",
       "[time, value]"},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so that a line logged by an earlier one cannot satisfy this
    // one.
    LogCapture log;
    // The sound Canvas comes after the faulty component, so its sortOrder of 2 shows that loading
    // went on past the fault.
    const std::string templ = std::string(R"({"name": "Broken", "components": [)") + c.component +
                              R"(, {"type": "Canvas", "sortOrder": 2}]})";
    GameObject* object = Instantiate(nlohmann::json::parse(templ), nullptr, "broken");
    ASSERT_NE(object, nullptr) << c.component;
    EXPECT_TRUE(log.Contains(c.logFragment)) << c.component;
    EXPECT_TRUE(log.Contains("broken")) << "the line names the template: " << c.component;
    // Checked here first because Required would abort the whole run on a missing Canvas, while
    // this assertion ends only this test and names the case.
    ASSERT_NE(object->GetComponent<Canvas>(), nullptr) << c.component;
    EXPECT_EQ(Required<Canvas>(object).sortOrder, 2) << c.component;
  }
}

// A damaged template with a text no box could show: the text is cut at a character and told with its place.
TEST_F(InterfaceComponentsTest, ATextLongerThanAnyBoxIsCutAndTold) {
  std::string huge;
  while (huge.size() < 1'000'000) huge += "鍵";
  // Built as a JSON value directly, with no text to parse. The character is three bytes long in
  // UTF-8, so the loop above stops at 1,000,002 bytes, the first multiple of three that reaches a
  // million.
  const nlohmann::json templ = {{"name", "Broken"}, {"components", {{{"type", "Text"}, {"text", huge}}}}};
  LogCapture log;
  GameObject* object = Instantiate(templ, nullptr, "broken");
  ASSERT_NE(object, nullptr);
  const std::string& text = Required<Text>(object).text;
  EXPECT_LE(text.size(), kMaxShownTextBytes);
  // Every character has three bytes, so a remainder would mean that the cut left part of one at
  // the end.
  EXPECT_EQ(text.size() % 3, 0u) << "cut inside a character";
  // The kept text must be the beginning of the original, with nothing altered or added.
  EXPECT_EQ(huge.compare(0, text.size(), text), 0);
  EXPECT_TRUE(log.Contains("template 'broken'"));
  EXPECT_TRUE(log.Contains("bytes is cut"));
}

// Looks the type names up without building anything. EventTrigger, VerticalLayoutGroup and
// ParticleEmitter appear in none of the templates above, so in these tests only this check covers
// them.
TEST_F(InterfaceComponentsTest, EveryComponentIsRegistered) {
  for (const char* type : {"SpriteRenderer", "Image", "Text", "Canvas", "Button", "EventTrigger", "ScrollRect",
                           "GridLayoutGroup", "VerticalLayoutGroup", "ParticleEmitter", "Animation",
                           "BoxCollider2D", "AudioSource"})
    EXPECT_TRUE(ComponentRegistry::IsRegistered(type)) << type;
}

}  // namespace
}  // namespace velmora::testing
