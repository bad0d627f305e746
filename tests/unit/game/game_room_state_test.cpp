// Bringing a picture rectangle in line with the flags: taken items and objects, related pictures, the
// exception table, the raised panel, and an item taken in a close-up that leaves the room picture too.

#include <gtest/gtest.h>

#include "game_scene_fixture.h"
#include "persistence/dictionary.h"
#include "platform/image.h"
#include "platform/sprite_renderer.h"

namespace velmora::test {
namespace {

// Checks that a picture rectangle is made to match the game flags by RefreshItemAndObjectInRoom.
// Most tests build a small rectangle with one event, set flags, refresh it and read the object's
// alpha, position, sprite or active state. The names matter, because the rules and the flags for
// taken things are looked up by rectangle, event and picture. The last test takes the way of the
// player instead, tapping an item in a close-up and then looking at the room behind it.
class GameRoomState : public GameScene {
 protected:
  // A rectangle named `rect` whose EventArea holds `eventName` with an "Object" showing `picture`, and a
  // "TouchPoint" beside it.
  GameObject* Rect(std::string_view rect, std::string_view eventName, std::string_view picture) {
    // In these nested braces a list made up of name and value pairs becomes a JSON object, and the
    // extra pair of braces around the children turns them into an array. Dropping a level would
    // change the shape of the template.
    nlohmann::json templ = {
        {"name", rect},
        {"children", {{{"name", "EventArea"},
                       {"children", {{{"name", eventName},
                                      {"children", {{{"name", "Object"},
                                                     {"components", {{{"type", "SpriteRenderer"}, {"sprite", picture}}}}},
                                                    {{"name", "TouchPoint"}}}}}}}}}}};
    return TemplateLoader::Instantiate(templ);
  }
  static GameObject* ObjectIn(GameObject* rect, std::string_view eventName) {
    return rect->FindPath("EventArea/" + std::string(eventName) + "/Object");
  }
  // Needs an object with a SpriteRenderer, which Rect gives to its "Object"; the result of
  // GetComponent is not tested.
  static float Alpha(GameObject* object) { return object->GetComponent<SpriteRenderer>()->color.a; }
};

TEST_F(GameRoomState, TheExceptionTableFadesObjectsByTheirFlags) {
  GameManager& gm = PlayingInFirstRoom();
  struct Case {
    const char* object;
    const char* rect;
    const char* eventName;
    std::vector<const char*> flags;
    float alpha;
  };
  const std::vector<Case> cases = {
      {"object020", "spare009", "Event1", {}, 1.0f},
      {"object020", "spare009", "Event1", {"gimmick003"}, 0.0f},
      {"object020", "spare010", "Event1", {"gimmick003"}, 1.0f},  // another rectangle: no rule
      {"object056", "spare016", "Event1", {}, 0.0f},
      {"object056", "spare016", "Event1", {"ke017S"}, 1.0f},
      // The cell's wall safe stands open once its puzzle is solved; the corridor vent's cover is off only once
      // the last of its four screws is out.
      {"object132", "bg_game01_03", "object132", {}, 1.0f},
      {"object132", "bg_game01_03", "object132", {"gimmick001"}, 1.0f},  // the box under the bed is not the safe
      {"object132", "bg_game01_03", "object132", {"gimmick002"}, 0.0f},
      {"object084", "bg_game01_04", "object084", {"ke006A", "ke006B", "ke006C"}, 1.0f},
      {"object084", "bg_game01_04", "object084", {"ke006"}, 0.0f},
      // Lids and doors that puzzles open for good stand open in the room views from then on.
      {"object133", "bg_game03_01", "object133", {}, 1.0f},
      {"object133", "bg_game03_01", "object133", {"gimmick004"}, 0.0f},
      {"object135", "bg_game06_02", "object135", {"gimmick020"}, 1.0f},  // the dresser, not the toy box
      {"object135", "bg_game06_02", "object135", {"gimmick017"}, 0.0f},
      {"object139", "bg_game06_02", "object139", {"gimmick017"}, 1.0f},
      {"object139", "bg_game06_02", "object139", {"gimmick020"}, 0.0f},  // the tiles in order show the family
      {"object136", "bg_game07_02", "object136", {"gimmick012"}, 1.0f},  // the plate's safe, not the cabinet
      {"object136", "bg_game07_02", "object136", {"gimmick011"}, 0.0f},
      // The UV cabinet glows in the lab while its lamp is on, not merely once it was ever switched.
      {"object140", "bg_game03_02", "object140", {"ke017"}, 0.0f},
      {"object140", "bg_game03_02", "object140", {"ke017S"}, 1.0f},
      // Each of the bathroom plate's two screws leaves the room view as it is taken out.
      {"object141", "bg_game07_02", "object141", {"ke025B"}, 1.0f},
      {"object141", "bg_game07_02", "object141", {"ke025A"}, 0.0f},
      {"object142", "bg_game07_02", "object142", {"ke025A"}, 1.0f},
      {"object142", "bg_game07_02", "object142", {"ke025B"}, 0.0f},
      // The card reader seen from the hall: the rust goes with the oil, the red lamp only with the card.
      {"object137", "bg_game02_01", "object137", {}, 1.0f},
      {"object137", "bg_game02_01", "object137", {"ke039"}, 0.0f},
      {"object138", "bg_game02_01", "object138", {"ke039"}, 1.0f},
      {"object138", "bg_game02_01", "object138", {"ke039", "ke041"}, 0.0f},
      // The bathroom wall seen from the room: the safe once the plate is off, open once its door is slid.
      {"object146", "bg_game07_02", "object146", {"ke025"}, 0.0f},
      {"object146", "bg_game07_02", "object146", {"ac013"}, 1.0f},
      {"object147", "bg_game07_02", "object147", {"ac013"}, 0.0f},
      {"object147", "bg_game07_02", "object147", {"ac013", "ac015"}, 1.0f},
      // The kitchen's wall cabinet seen from the room: open once its doors are opened up close.
      {"object148", "bg_game03_01", "object148", {"ke013"}, 0.0f},
      {"object148", "bg_game03_01", "object148", {"ac006"}, 1.0f},
      // The sink plug shows in the drain once it is put in.
      {"object145", "spare015", "object145", {}, 0.0f},
      {"object145", "spare015", "object145", {"ke015"}, 1.0f},
      // The music box's dancer turns once the box is wound, in every later opening of its close-up too.
      {"object143", "spare021", "object143", {}, 0.0f},
      {"object143", "spare021", "object143", {"ke020"}, 1.0f},
      {"object024", "bg_game08_01", "Event7", {}, 0.0f},
      {"object032", "bg_game08_01", "Event2", {"ke008A"}, 1.0f},  // its own event's flag counts
      {"object032", "bg_game08_01", "Event2", {"ke008B"}, 0.0f},
      {"object099", "spare034", "Event1", {}, 0.0f},
      {"object099", "spare034", "Event1", {"ke028"}, 1.0f},
      {"object099", "spare034", "Event1", {"ke028", "ke029"}, 0.0f},
      {"object101", "spare034", "Event1", {"ke029"}, 0.0f},
      {"object101", "spare034", "Event1", {"ke028", "ke029"}, 1.0f},
      {"object097", "bg_game04_01", "Event1", {"ke026S"}, 0.0f},  // lights on: no veil over the lobby
      {"object097", "bg_game04_01", "Event1", {"ke026"}, 1.0f},
      {"object144", "bg_game04_01a", "object144", {}, 0.0f},  // the light lever stands up while the lights are on
      {"object144", "bg_game04_01a", "object144", {"ke026"}, 1.0f},
      {"object144", "bg_game04_01a", "object144", {"ke026S"}, 0.0f},
      {"object101", "bg_game04_02", "Event1", {"ke028"}, 0.0f},  // the greenhouse view shows the same flower
      {"object101", "bg_game04_02", "Event1", {"ke028", "ke029"}, 1.0f},
      // The child's-room glass gives way to the cushion laid over it, in the room and in the sill close-up.
      {"object128", "bg_game06_02", "object128", {"ke040"}, 0.0f},
      {"object131", "bg_game06_02", "object131", {}, 0.0f},
      {"object131", "bg_game06_02", "object131", {"ke040"}, 1.0f},
      {"object131", "spare050", "object131", {"ke040"}, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.object) + " in " + c.rect);
    gm.saveData->gameBoolDatas = BoolTable{};
    for (const char* flag : c.flags) gm.SetGameFlag(flag, true);
    GameObject* rect = Rect(c.rect, c.eventName, std::string("brimvale9_") + c.object);
    gm.RefreshItemAndObjectInRoom(rect);
    EXPECT_EQ(Alpha(ObjectIn(rect, c.eventName)), c.alpha);
    EXPECT_TRUE(ObjectIn(rect, c.eventName)->activeSelf());  // faded, still in place and touchable
    GameObject::Destroy(rect);
  }
}

TEST_F(GameRoomState, TheRaisedPanelGoesUpOnceHoweverOftenTheRoomIsRefreshed) {
  GameManager& gm = PlayingInFirstRoom();
  GameObject* rect = Rect("bg_game01_03", "Event1", "brimvale9_object002");
  GameObject* panel = ObjectIn(rect, "Event1");
  GameObject* touchPoint = rect->FindPath("EventArea/Event1/TouchPoint");
  gm.RefreshItemAndObjectInRoom(rect);
  EXPECT_EQ(panel->transform().localPosition.y, 0.0f);
  gm.SetGameFlag("ke001", true);
  // The panel has to end at 1.0 after three refreshes; a step added on every refresh would take it
  // to 3.0.
  for (int i = 0; i < 3; ++i) gm.RefreshItemAndObjectInRoom(rect);
  EXPECT_EQ(panel->transform().localPosition.y, 1.0f);
  EXPECT_EQ(touchPoint->transform().localPosition.y, 1.0f);
}

// What an object action opened stays open when the room is built again (a later visit, a Continue): the front
// goes with its touch point, so a tap reaches what lay behind it, and the close-up's safe door stays slid.
TEST_F(GameRoomState, FrontsOpenedByTheirActionsStayOpenOnEveryRefresh) {
  GameManager& gm = PlayingInFirstRoom();
  struct Case {
    const char* object;
    const char* rect;
    const char* flag;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"object007", "bg_game01_02", "", true},       // the cell's desk drawer, never opened
      {"object007", "bg_game01_02", "ac002", false},
      {"object007", "bg_game01_02", "ac001", true},   // another action's flag leaves it shut
      {"object005", "bg_game01_01", "ac001", false},  // the box under the bed
      {"object086", "bg_game07_01", "ac016", false},  // the manhole cover
      {"object089", "spare026", "ac013", false},      // the wall plate, in its close-up
      {"object086", "bg_game07_02", "ac016", true},   // no rule in another rectangle
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.object) + " in " + c.rect + " with " + c.flag);
    gm.saveData->gameBoolDatas = BoolTable{};
    if (*c.flag != '\0') gm.SetGameFlag(c.flag, true);
    GameObject* rect = Rect(c.rect, c.object, std::string("brimvale9_") + c.object);
    for (int refresh = 0; refresh < 2; ++refresh) gm.RefreshItemAndObjectInRoom(rect);
    EXPECT_EQ(ObjectIn(rect, c.object)->activeSelf(), c.shown);
    EXPECT_EQ(rect->FindPath("EventArea/" + std::string(c.object) + "/TouchPoint")->activeSelf(), c.shown);
    GameObject::Destroy(rect);
  }

  gm.saveData->gameBoolDatas = BoolTable{};
  GameObject* plate = Rect("spare026", "object090", "brimvale9_object090");
  GameObject* door = ObjectIn(plate, "object090");
  GameObject* touchPoint = plate->FindPath("EventArea/object090/TouchPoint");
  gm.RefreshItemAndObjectInRoom(plate);
  EXPECT_EQ(door->transform().localPosition.x, 0.0f);
  gm.SetGameFlag("ac015", true);
  for (int refresh = 0; refresh < 3; ++refresh) gm.RefreshItemAndObjectInRoom(plate);
  EXPECT_EQ(door->transform().localPosition.x, -1.0f);
  EXPECT_EQ(touchPoint->transform().localPosition.x, -1.0f);
  EXPECT_TRUE(door->activeSelf());
}

TEST_F(GameRoomState, ATakenObjectHidesWithItsTouchPointAndAChangedOneShowsItsRelatedVariant) {
  GameManager& gm = PlayingInFirstRoom();
  GameObject* plain = Rect("bg_test", "Event1", "brimvale9_object020");
  // The flag of a taken object is its rectangle, event, "Object" and picture name joined by
  // spaces.
  gm.SetGameFlag("bg_test Event1 Object brimvale9_object020", true);
  gm.RefreshItemAndObjectInRoom(plain);
  EXPECT_FALSE(ObjectIn(plain, "Event1")->activeSelf());
  EXPECT_FALSE(plain->FindPath("EventArea/Event1/TouchPoint")->activeSelf());

  GameObject* mirror = Rect("bg_test", "Event2", "brimvale9_object047a");
  gm.RefreshItemAndObjectInRoom(mirror);
  EXPECT_EQ(ObjectIn(mirror, "Event2")->GetComponent<SpriteRenderer>()->spriteName(), "brimvale9_object047a");
  // The flag names the picture without its final letter, yet it applies to object047a. The
  // replacement keeps that letter and becomes object048a.
  gm.SetGameFlag("bg_test Event2 Object brimvale9_object047", true);
  gm.RefreshItemAndObjectInRoom(mirror);
  const SpriteRenderer* shown = ObjectIn(mirror, "Event2")->GetComponent<SpriteRenderer>();
  ASSERT_NE(shown->sprite, nullptr);
  EXPECT_EQ(shown->spriteName(), "brimvale9_object048a");
  EXPECT_EQ(shown->sprite->pivot.x, 0.5f);
  EXPECT_TRUE(ObjectIn(mirror, "Event2")->activeSelf());
}

TEST_F(GameRoomState, AnItemTakenInACloseUpLeavesTheRoomPictureForGood) {
  GameManager& gm = PlayingInFirstRoom();
  // Opens the close-up, where the same item lies in a view of its own named spare001.
  TapPath(InRoom("bg_game01_01", "Event4"));
  ASSERT_TRUE(Shown("PopupDialog2"));
  TapPath("PlayScreen/PopupDialog2/Container/Spares/spare001/EventArea/Event1/Object");
  // The id of the held item differs from its picture name: item002 is drawn with
  // brimvale9_item001, and the flags below go by the picture.
  EXPECT_EQ(HeldItems(gm), std::vector<std::string>{"item002"});
  EXPECT_TRUE(gm.GetGameFlag("spare001 Event1 Object brimvale9_item001"));
  // Taking the item sets a second flag for the room picture, and this is what keeps it hidden
  // there after later refreshes.
  EXPECT_TRUE(gm.GetGameFlag("bg_game01_01 Event4 Object brimvale9_item001"));
  // The name appears twice because the room object holds a rectangle of the same name.
  GameObject* roomItem = Rooms().FindRoom("bg_game01_01")->FindPath("bg_game01_01/EventArea/Event4/Item");
  EXPECT_FALSE(roomItem->activeSelf());

  gm.CloseAllPopupItems();
  runner_->StepSeconds(0.4f);
  TapPath(InRoom("bg_game01_01", "Event4"));  // opened again: the item stays taken
  Ref<GameObject> spares = Ui("PopupDialog2/Container/Spares");
  // The view opened last is the last child, so this picks the newly opened one even if an earlier
  // view is still in the list.
  GameObject* reopened = spares->GetChild(spares->childCount() - 1);
  ASSERT_NE(reopened, nullptr);
  EXPECT_FALSE(reopened->FindPath("EventArea/Event1/Object")->activeSelf());
  gm.RefreshItemAndObjectInRoom(Rooms().FindRoom("bg_game01_01")->FindChild("bg_game01_01"));
  EXPECT_FALSE(roomItem->activeSelf());
}

}  // namespace
}  // namespace velmora::test
