// Object actions: the sound of each, the drawer fade and its busy time, the ac015 slide, the requirement
// rule and the ending of action items.
#include <string>

#include "events/object_actions.h"
#include "events_fixture.h"

namespace velmora {
namespace {

using testing::EventsTest;

// Plays object actions directly through ObjectActionPlay on small drawer set-ups and checks what
// they leave behind. An accepted action adds an entry to the host's actionItems, which holds its
// code, number and, for ac015, the home positions of both parts; removing the entry puts a slid
// object back. Fades advance only as Seconds steps the clock, so a test must let time pass before
// it looks at a fading or hidden drawer. Play returns true when the action was accepted and false
// when it was refused.
class ObjectActionsTest : public EventsTest {
 protected:
  struct Parts {
    GameObject* object;
    GameObject* touchPoint;
  };
  // The touch point is moved off the object's own position, so recording or restoring one part's
  // place for the other would show as a wrong number.
  Parts Drawer(int n) {
    GameObject* object = SpriteObject(n, "object007");
    GameObject* touchPoint = object->parent()->FindChild("TouchPoint");
    touchPoint->transform().localPosition = {0.5f, 0.25f, 0.0f};
    return {object, touchPoint};
  }
  // An empty requirement, the default, means that no selected item can block the action.
  bool Play(const std::string& id, Parts parts, const std::string& requirement = "") {
    EventItem item;
    item.eventType = EventType::OBJECT_ACTION;
    item.eventId = id;
    item.eventRequirementId = requirement;
    return events->ObjectActionPlay(item, parts.object, parts.touchPoint);
  }
};

TEST_F(ObjectActionsTest, EachActionPlaysItsSound) {
  const std::pair<const char*, const char*> sounds[] = {
      {"ac001", "se_openbox1"},     {"ac002", "se_opendrawer"}, {"ac003", "se_opentoilet"},
      {"ac004", "se_openbox1"},     {"ac005", "se_openrefrige1"}, {"ac006", "se_openbox1"},
      {"ac007", "se_opendrawer"},   {"ac008", "se_openrefrige1"}, {"ac009", "se_opendrawer"},
      {"ac010", "se_opendrawer"},   {"ac011", "se_openbox2"},   {"ac012", "se_openbox2"},
      {"ac013", "se_openbox1"},     {"ac014", "se_openbox1"},   {"ac015", "se_putstep"},
      {"ac016", "se_manhole"},      {"ac017", "se_openbox2"},   {"ac018", "se_openbox1"},
      {"ac019", "se_putstep"},      {"ac020", "se_openbox1"},   {"ac021", "se_opendrawer"},
      {"ac022", "se_openbox1"},     {"ac023", "se_opendrawer"}, {"ac024", "se_openbox1"},
      {"ac025", "se_openbox2"},     {"ac026", "se_openbox1"},   {"ac027", "se_opendrawer"},
      {"ac028", "se_openbox1"},     {"ac029", "se_opendrawer"}, {"ac030", "se_putstep"},
  };
  int n = 0;
  for (const auto& [id, sound] : sounds) {
    host->calls.clear();
    // Every action gets a drawer of its own, since one used before may still be busy fading or
    // already be hidden, and would refuse.
    EXPECT_TRUE(Play(id, Drawer(++n))) << id;
    EXPECT_EQ(host->Calls("sound"), (std::vector<std::string>{std::string("sound ") + sound})) << id;
    EXPECT_EQ(host->actionItems.back().actionCode, id);
    // The host is not reset between actions, so the numbers run on: 1 for ac001 up to 30 for
    // ac030.
    EXPECT_EQ(host->actionItems.back().actionNumber, n);
    EXPECT_EQ(host->actionItems.back().actionNeedPosition, std::string(id) == "ac015");
    EXPECT_TRUE(host->flags[id]) << id << ": what it opened is kept open by its flag";
  }
}

TEST_F(ObjectActionsTest, IdsOutsideTheTableLeaveAnInertActionItem) {
  for (const char* id : {"", "ac031", "ac000", "ke002"}) {
    Parts drawer = Drawer(1);
    // Unknown ids are still accepted and leave an entry, but without sound, fade or flag.
    EXPECT_TRUE(Play(id, drawer)) << id;
    // Half a second longer than the drawer fade takes, so a fade started by mistake would have
    // hidden the object by now.
    Seconds(1.5f);
    EXPECT_TRUE(drawer.object->activeSelf()) << id;
  }
  EXPECT_EQ(host->actionItems.size(), 4u);
  EXPECT_TRUE(host->Calls("sound").empty());
  // Looks at the values instead of asking for an empty map, because merely reading a flag through
  // operator[] leaves a false entry.
  for (const auto& [flag, value] : host->flags) EXPECT_FALSE(value) << flag << ": nothing opened, nothing kept";
}

TEST_F(ObjectActionsTest, DrawerFadesForASecondIsBusyMeanwhileThenCannotBeTouched) {
  Parts drawer = Drawer(1);
  EXPECT_TRUE(Play("ac002", drawer));
  Seconds(0.5f);
  // After 30 of 60 frames the alpha is about half; the tolerance of 0.05 allows for three frames
  // either way.
  EXPECT_NEAR(Alpha(drawer.object), 0.5f, 0.05f);
  EXPECT_FALSE(Play("ac002", drawer));  // busy
  EXPECT_EQ(host->actionItems.size(), 1u);
  // Brings the total to 1.1 s, just past the end of the one-second fade.
  Seconds(0.6f);
  EXPECT_FALSE(drawer.object->activeSelf());
  EXPECT_FALSE(drawer.touchPoint->activeSelf());
  EXPECT_FALSE(Play("ac002", drawer));  // hidden
  EXPECT_EQ(host->Calls("sound").size(), 1u);
}

TEST_F(ObjectActionsTest, SlideMovesObjectAndTouchPointLeftAndATouchAgainPutsThemBackFirst) {
  Parts safeDoor = Drawer(1);
  // Both homes are noted before the first slide, as world positions, and all later checks measure
  // against them.
  const Vector3 object0 = safeDoor.object->transform().position();
  const Vector3 point0 = safeDoor.touchPoint->transform().position();
  EXPECT_TRUE(Play("ac015", safeDoor));
  EXPECT_FLOAT_EQ(safeDoor.object->transform().position().x, object0.x - 1.0f);
  EXPECT_FLOAT_EQ(safeDoor.touchPoint->transform().position().x, point0.x - 1.0f);
  EXPECT_TRUE(safeDoor.object->activeSelf());

  // If the door were not put back first, the second slide would end 2.0 left of home and the slid
  // place would be recorded as home.
  EXPECT_TRUE(Play("ac015", safeDoor));  // back home, recorded afresh, slid again
  ASSERT_EQ(host->actionItems.size(), 1u);
  EXPECT_FLOAT_EQ(host->actionItems[0].actionDefaultObjectPosition.x, object0.x);
  EXPECT_FLOAT_EQ(host->actionItems[0].actionDefaultColliderPosition.x, point0.x);
  EXPECT_FLOAT_EQ(safeDoor.object->transform().position().x, object0.x - 1.0f);

  // Removing the entries is what restores the positions, so a door slid open does not stay
  // displaced after the player leaves.
  host->RemoveAllActionItems();  // a room move
  EXPECT_FLOAT_EQ(safeDoor.object->transform().position().x, object0.x);
  EXPECT_FLOAT_EQ(safeDoor.touchPoint->transform().position().y, point0.y);
}

// Opened up close, a front is seen open from the room behind at once; an action in the room itself leaves
// the refresh to the room rules of the next visit.
TEST_F(ObjectActionsTest, AnActionUpCloseRefreshesTheRoomBehind) {
  for (const bool closeUp : {false, true}) {
    host->calls.clear();
    host->closeUpOpen = closeUp;
    // A different drawer for each round, as the first one has already been acted on.
    EXPECT_TRUE(Play("ac013", Drawer(closeUp ? 2 : 1)));
    EXPECT_EQ(host->Calls("refresh").size(), closeUp ? 1u : 0u) << (closeUp ? "up close" : "in the room");
  }
}

TEST_F(ObjectActionsTest, RequirementBlocksOnlyWhenAnotherItemIsSelected) {
  struct Case {
    std::string requirement;
    std::optional<std::string> selected;
    bool plays;
  };
  // Five rows: with a requirement, only a different selected item blocks. No selection and an
  // empty selected id both count as holding nothing.
  const Case cases[] = {{"item010", std::nullopt, true},
                        {"item010", "item010", true},
                        {"item010", "item011", false},
                        {"item010", "", true},
                        {"", "item011", true}};
  int n = 0;
  for (const Case& c : cases) {
    host->selected = c.selected;
    // All rows play ac001, so a flag kept from an earlier row would hide that the refused one set
    // nothing.
    host->flags.clear();
    EXPECT_EQ(Play("ac001", Drawer(++n), c.requirement), c.plays) << c.requirement << " / " << c.selected.value_or("-");
    EXPECT_EQ(host->flags["ac001"], c.plays) << "a refused action is not kept as opened";
  }
  // Four of the five rows play; the refused one must stay silent.
  EXPECT_EQ(host->Calls("sound").size(), 4u);
}

TEST_F(ObjectActionsTest, MissingOrHiddenPartsAreRefused) {
  Parts drawer = Drawer(1);
  EventItem item;
  item.eventId = "ac002";
  EXPECT_FALSE(events->ObjectActionPlay(item, nullptr, drawer.touchPoint));
  EXPECT_FALSE(events->ObjectActionPlay(item, drawer.object, nullptr));
  drawer.object->SetActive(false);
  EXPECT_FALSE(events->ObjectActionPlay(item, drawer.object, drawer.touchPoint));
  EXPECT_TRUE(host->actionItems.empty());
}

TEST_F(ObjectActionsTest, EndingAnActionTakesTheNewestWithThatCode) {
  Parts first = Drawer(1);
  Parts second = Drawer(2);
  Parts other = Drawer(3);
  EXPECT_TRUE(Play("ac015", first));
  EXPECT_TRUE(Play("ac002", other));
  EXPECT_TRUE(Play("ac015", second));
  // Entries stand in the order played: first at 0, other at 1, second at 2. Its home is read now
  // because the entry will be gone after the removal.
  const float secondHome = host->actionItems[2].actionDefaultObjectPosition.x;
  // Given by hand so that ending the action has a sound to stop, which the log can then show.
  host->actionItems[2].actionSoundCode = "se_loop";
  events->RemoveActionItemFromId("ac015");
  ASSERT_EQ(host->actionItems.size(), 2u);
  // The older ac015 entry survives, so the search goes from the newest end and removes a single
  // match.
  EXPECT_EQ(host->actionItems[0].actionObject.Get(), first.object);
  EXPECT_EQ(host->actionItems[1].actionCode, "ac002");
  EXPECT_FLOAT_EQ(second.object->transform().position().x, secondHome);
  EXPECT_TRUE(host->Made("stop se_loop"));
  events->RemoveActionItemFromId("ac999");  // none: nothing changes
  EXPECT_EQ(host->actionItems.size(), 2u);
}

}  // namespace
}  // namespace velmora
