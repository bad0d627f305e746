/*
 * Builds object trees from JSON templates and checks the result, with a registered Panel component
 * standing for whatever a template may carry. Instantiate creates the objects, reads the fields
 * through the registered reader, resolves references by path and only then lets Awake run. Faulty
 * parts are expected to be logged and left at their defaults while the rest still loads. The
 * component registry is shared by the tests, so Panel is registered in SetUp before each of them.
 */
#include "platform/template_loader.h"

#include <gtest/gtest.h>

#include "backends/headless/headless_runner.h"
#include "platform/component_registry.h"
#include "platform/game_object.h"
#include "platform/layers.h"
#include "platform/log.h"

namespace velmora {
namespace {

using nlohmann::json;

// A component with a field of each kind a template sets, that notes what it saw in Awake.
class Panel : public Component {
 public:
  float volume = 1.0f;
  std::string label;
  Color tint;
  float widthUnits = 0.0f;
  Ref<GameObject> target;
  std::vector<Ref<GameObject>> slots;
  // Records whether the reference was already resolved at the moment Awake ran; checking it
  // afterwards could not tell the order.
  bool targetKnownInAwake = false;
  // Stays 0 while the object is inactive, which is how the tests see a postponed Awake.
  int awakeCount = 0;
  void Awake() override {
    ++awakeCount;
    targetKnownInAwake = static_cast<bool>(target);
  }
};

void RegisterPanel() {
  // The reader fills the existing members, so a key that is absent or has the wrong type leaves
  // the initial value above in place.
  ComponentRegistry::Register<Panel>("Panel", [](Panel& p, const json& f, TemplateContext& ctx) {
    ctx.Read(f, "volume", p.volume);
    ctx.Read(f, "label", p.label);
    ctx.Read(f, "tint", p.tint);
    // The key is passed as "width" while the template spells it "widthPx": 266.8 design pixels /
    // 133.4 give 2 units.
    ctx.ReadLength(f, "width", p.widthUnits);
    ctx.ReadObject(f, "target", p.target);
    ctx.ReadObjects(f, "slots", p.slots);
  });
}

class TemplateLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterPanel(); }
  HeadlessRunner runner;
};

// Shows both ways to give a layer, by name and by number, and paths relative to the object that
// holds the component: "." is that object itself and "Nowhere" matches nothing. The inner Panel
// sits on an inactive object, so its Awake has to wait.
const json kRoom = json::parse(R"({
  "name": "bg_game01_01", "layer": "MainRoom", "position": [1, 2, 3], "rotation": 15, "scale": [2, 3],
  "components": [{"type": "Panel", "volume": 0.5, "label": "door", "tint": [1, 0, 0], "widthPx": 266.8,
                  "target": "Canvas/Image", "slots": ["Canvas", "Nowhere", "."]}],
  "children": [
    {"name": "Canvas", "layer": 5, "rectPx": [133.4, -266.8, 750, 1334],
     "children": [{"name": "Image", "active": false, "components": [{"type": "Panel"}]}]}
  ]
})");

TEST_F(TemplateLoaderTest, BuildsTheTreeWithTransformsLayersAndFields) {
  GameObject* room = Instantiate(kRoom, nullptr, "bg_game01_01");
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->layer(), Layers::MainRoom);
  EXPECT_EQ(room->transform().localPosition, (Vector3{1, 2, 3}));
  EXPECT_FLOAT_EQ(room->transform().localRotationZ, 15.0f);
  EXPECT_EQ(room->transform().localScale, (Vector2{2, 3}));

  GameObject* canvas = room->FindChild("Canvas");
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->layer(), Layers::UI);
  EXPECT_NEAR(canvas->transform().localPosition.x, 1.0f, 1e-5f);  // design pixels / 133.4
  EXPECT_NEAR(canvas->transform().localPosition.y, -2.0f, 1e-5f);
  // 1334 design pixels / 133.4 = 10 units.
  EXPECT_NEAR(canvas->transform().size.y, 10.0f, 1e-4f);

  auto* panel = room->GetComponent<Panel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_FLOAT_EQ(panel->volume, 0.5f);
  EXPECT_EQ(panel->label, "door");
  EXPECT_EQ(panel->tint, Color::Red());
  EXPECT_NEAR(panel->widthUnits, 2.0f, 1e-5f);
  // Image is a child built after the room's own entry is read, so the reference can only be filled
  // once the whole tree exists.
  EXPECT_EQ(panel->target.Get(), room->FindPath("Canvas/Image"));
  ASSERT_EQ(panel->slots.size(), 3u);
  EXPECT_EQ(panel->slots[0].Get(), canvas);
  EXPECT_FALSE(panel->slots[1]);  // a missing entry keeps its place, empty
  EXPECT_EQ(panel->slots[2].Get(), room);
}

TEST_F(TemplateLoaderTest, AwakeComesAfterReferencesAndInactiveObjectsWait) {
  GameObject* room = Instantiate(kRoom, nullptr, "bg_game01_01");
  auto* panel = room->GetComponent<Panel>();
  EXPECT_EQ(panel->awakeCount, 1);
  EXPECT_TRUE(panel->targetKnownInAwake);
  GameObject* image = room->FindPath("Canvas/Image");
  auto* waiting = image->GetComponent<Panel>();
  EXPECT_EQ(waiting->awakeCount, 0);
  // Activating the object runs the postponed Awake at once, with no frame stepped in between.
  image->SetActive(true);
  EXPECT_EQ(waiting->awakeCount, 1);
}

TEST_F(TemplateLoaderTest, BadPartsAreLoggedWithTheirPlaceAndTheRestLoads) {
  const json broken = json::parse(R"({
    "name": "spare001", "layer": "Basement", "colour": "red",
    "components": [{"type": "Mystery"}, {"kind": "Panel"}, {"type": "Panel", "volume": "loud", "target": "Gone"}],
    "children": [42, {"name": "Kept", "position": [1, "x"]}]
  })");
  // Capturing has to begin before Instantiate, because the messages are written while the template
  // loads.
  LogCapture log;
  GameObject* root = Instantiate(broken, nullptr, "spare001");
  ASSERT_NE(root, nullptr);
  // An unknown layer name falls back to the default layer.
  EXPECT_EQ(root->layer(), Layers::Default);
  auto* panel = root->GetComponent<Panel>();
  ASSERT_NE(panel, nullptr);
  // The text "loud" is rejected, so the member keeps its initial 1.0.
  EXPECT_FLOAT_EQ(panel->volume, 1.0f);
  EXPECT_FALSE(panel->target);
  ASSERT_NE(root->FindChild("Kept"), nullptr);
  // One bad element rejects the whole position: the valid x of 1 is not applied either.
  EXPECT_EQ(root->FindChild("Kept")->transform().localPosition, Vector3::Zero());

  // The texts include the template name, the object path and the component or field, so that a
  // fault can be found in a large template.
  for (const char* expected :
       {"template 'spare001', object 'spare001': unknown layer \"Basement\"", "unknown key 'colour'",
        "component 'Mystery': unknown component type 'Mystery'", "a component entry without a \"type\"",
        "component 'Panel': field 'volume' should be a number", "field 'target' names no object at 'Gone'",
        "not a JSON object", "object 'spare001/Kept': field 'position' should be"}) {
    EXPECT_TRUE(log.Contains(expected)) << expected;
  }
}

TEST_F(TemplateLoaderTest, ThrowingFactoryIsContained) {
  // This form of Register takes a factory that creates the component itself, so an exception can
  // come before any component exists.
  ComponentRegistry::Register("Thrower", [](GameObject&, const json& f, TemplateContext&) -> Component* {
    f.at("missing");  // throws: the entry has no such field
    return nullptr;
  });
  LogCapture log;
  // Panel follows the throwing entry on purpose: its presence proves that the loader went on to
  // the next component.
  GameObject* root = Instantiate(json::parse(R"({"name": "t", "components": [{"type": "Thrower"}, {"type": "Panel"}]})"));
  ASSERT_NE(root, nullptr);
  EXPECT_NE(root->GetComponent<Panel>(), nullptr);
  EXPECT_TRUE(log.Contains("reading the fields failed"));
  // The registry outlives this test, so the entry is taken out again.
  ComponentRegistry::Unregister("Thrower");
}

TEST_F(TemplateLoaderTest, NonObjectTemplateIsRefused) {
  LogCapture log;
  // The name passed as the last argument is what the message shows, since an array has no name of
  // its own.
  EXPECT_EQ(Instantiate(json::array(), nullptr, "item001"), nullptr);
  EXPECT_TRUE(log.Contains("template 'item001' is not a JSON object"));
}

TEST_F(TemplateLoaderTest, InstantiatesUnderAParent) {
  GameObject* popup = GameObject::Create("Popup");
  GameObject* item = Instantiate(json::parse(R"({"name": "item001", "position": [0.5, 0]})"), popup);
  EXPECT_EQ(item->parent(), popup);
  EXPECT_EQ(popup->FindChild("item001"), item);
}

TEST_F(TemplateLoaderTest, RunawayNestingIsCut) {
  json deep = {{"name", "leaf"}};
  // Each pass wraps the previous tree as the only child of a new object, which gives 101 levels in
  // the end. json::array is spelled out so that the child list is an array, whatever the braces
  // would be taken for.
  for (int i = 0; i < 100; ++i) deep = {{"name", "n"}, {"children", json::array({deep})}};
  LogCapture log;
  GameObject* root = Instantiate(deep);
  // Only the part beyond the limit is dropped; the root is still returned.
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(log.Contains("nested deeper than"));
}

}  // namespace
}  // namespace velmora
