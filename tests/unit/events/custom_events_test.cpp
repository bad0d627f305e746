// Key events with steps of their own: the raised panel, the barcode reader, the floor buttons and the exits,
// switches and overlays, and the two events the puzzles run.
#include <string>

#include "events_fixture.h"

namespace velmora {
namespace {

using testing::EventsTest;

// Drives key events that have steps of their own, mostly through Touch, and the two puzzle events
// by calling them directly; those return true when carried out, the opposite of Touch. The
// elevator tests share two sets of flags, one per letter here: ke008 plus the letter for an
// unlocked floor and ke009 plus the letter for where the elevator stands. The letters run from the
// top floor A down to the ground floor G, so going towards A is going up. Several tests repeat a
// touch, to tell events that finish for good from those that can be used again.
constexpr std::string_view kFloors = "ABCDEFG";

// Writes all seven flags, so the former floor is cleared as the new one is set. A letter outside
// kFloors, such as 'X', leaves the elevator standing nowhere.
void StandAt(testing::RecordingHost& host, char floor) {
  for (char each : kFloors) host.flags[std::string("ke009") + each] = each == floor;
}

TEST_F(EventsTest, PanelRisesWhateverIsSelectedButTheHammerBreaksItInstead) {
  AddRecord("object002", "", "A loose panel.");
  GameObject* panel = SpriteObject(1, "object002");
  // The touch point is a sibling of the picture under the same event object; both must rise
  // together, or the player would have to tap where the panel used to be.
  GameObject* touchPoint = panel->parent()->FindChild("TouchPoint");
  host->selected = "item999";
  EXPECT_FALSE(Touch("ke001", panel));
  EXPECT_FLOAT_EQ(panel->transform().position().y, 1.0f);
  EXPECT_FLOAT_EQ(touchPoint->transform().position().y, 1.0f);
  // Compares the whole log, so the order counts and any extra call, such as a message, fails the
  // test.
  EXPECT_EQ(host->Calls(), (std::vector<std::string>{"sound se_putstep", "flag ke001=1"}));
  EXPECT_TRUE(Touch("ke001", panel));  // done

  host->calls.clear();
  // Makes the event available again while the panel stays at height 1 from the first touch; a
  // second rise would therefore show as a different height below.
  host->flags["ke001"] = false;
  Select("item006");
  EXPECT_FALSE(Touch("ke001", panel));  // event 003 breaks it, and the tap ends there
  EXPECT_TRUE(host->flags["ke003"]);
  EXPECT_TRUE(host->flags["ke001"]);
  EXPECT_TRUE(host->Made("sound se_breakwall"));
  EXPECT_FLOAT_EQ(panel->transform().position().y, 1.0f);  // not raised again
  EXPECT_TRUE(Touch("ke001", panel)) << "already broken: the touch goes on to what lies behind";
}

TEST_F(EventsTest, BarcodeReaderUnlocksAFloorPerBarcodeAndTheLastOneSetsTheGroup) {
  struct Barcode {
    const char* item;
    const char* message;
    const char* flag;
  };
  // Six barcodes for seven floors: G has none, as it can be reached without one. The order is
  // mixed on purpose, so the group flag cannot hang on one particular barcode.
  const Barcode barcodes[] = {{"item042", "me_d000033", "ke008B"}, {"item013", "me_d000028", "ke008E"},
                              {"item039", "me_d000032", "ke008F"}, {"item024", "me_d000030", "ke008A"},
                              {"item033", "me_d000031", "ke008D"}, {"item020", "me_d000029", "ke008C"}};
  // Held but never selected; it must stay through the first five barcodes and leave with the
  // sixth.
  host->inventory.insert("item012");
  for (std::size_t i = 0; i < std::size(barcodes); ++i) {
    host->calls.clear();
    Select(barcodes[i].item);
    EXPECT_FALSE(Touch("ke008", nullptr));
    EXPECT_EQ(host->Calls("message"), (std::vector<std::string>{std::string("message 0 ") + barcodes[i].message}));
    EXPECT_TRUE(host->flags[barcodes[i].flag]);
    EXPECT_EQ(host->inventory.count(barcodes[i].item), 0u);
    EXPECT_TRUE(host->Made("sound se_barcode"));
    EXPECT_TRUE(host->Made("refresh"));
    // The sixth barcode (i = 5) completes the set, and only then is ke008 itself set, which makes
    // the reader decline further touches.
    EXPECT_EQ(host->flags["ke008"], i == 5);
    EXPECT_EQ(host->inventory.count("item012"), i == 5 ? 0u : 1u);
  }
  EXPECT_TRUE(Touch("ke008", nullptr));  // done
}

TEST_F(EventsTest, BarcodeReaderRefusesOtherItemsAndAnEmptyHand) {
  Select("item005");
  EXPECT_TRUE(Touch("ke008", nullptr));
  host->selected.reset();
  EXPECT_TRUE(Touch("ke008", nullptr));
  // A wrong item and an empty hand get different messages, in that order, and neither plays the
  // reader's sound.
  EXPECT_EQ(host->Calls(), (std::vector<std::string>{"message 0 me_d000034", "message 0 me_d000035"}));
  EXPECT_EQ(host->inventory.count("item005"), 1u);
}

TEST_F(EventsTest, FloorButtonsGoUpOrDownFromWhereTheElevatorStands) {
  struct Case {
    char from, to;
    const char* rideSound;
  };
  const Case cases[] = {{'G', 'A', "se_elevatorup"},   {'G', 'F', "se_elevatorup"},  {'A', 'B', "se_elevatordown"},
                        {'A', 'G', "se_elevatordown"}, {'D', 'A', "se_elevatorup"},  {'D', 'C', "se_elevatorup"},
                        {'D', 'E', "se_elevatordown"}, {'D', 'G', "se_elevatordown"}};
  for (const Case& c : cases) {
    // Called by hand to give each case a fresh host and clock. GoogleTest already runs SetUp
    // before the body and TearDown after it, so both must bear being called twice in a row.
    SetUp();
    // All floors are unlocked so that only the direction is tested; a locked floor would answer
    // with a message instead of a ride.
    for (char each : kFloors) host->flags[std::string("ke008") + each] = true;
    StandAt(*host, c.from);
    EXPECT_FALSE(Touch(std::string("ke009") + c.to, nullptr));
    for (char each : kFloors) {
      // Exactly one floor may be set after the ride: for D to A, ke009A and ke009AS are true and
      // the other twelve flags false.
      EXPECT_EQ(host->flags[std::string("ke009") + each], each == c.to) << c.from << c.to;
      EXPECT_EQ(host->flags[std::string("ke009") + each + "S"], each == c.to) << c.from << c.to;
    }
    EXPECT_TRUE(host->touchRestricted);
    // The ride sound need not come at the touch itself, so 240 frames are run before the log is
    // searched for it.
    Seconds(4.0f);
    EXPECT_TRUE(host->Made(std::string("sound ") + c.rideSound)) << c.from << " -> " << c.to;
    TearDown();
  }
}

TEST_F(EventsTest, CurrentFloorOnlyClicksAndLockedFloorsSaySo) {
  StandAt(*host, 'D');
  // Standing on D, the D button clicks but declines the touch, so no ride begins.
  EXPECT_TRUE(Touch("ke009D", nullptr));
  EXPECT_EQ(host->Calls(), (std::vector<std::string>{"sound se_switch1"}));
  host->calls.clear();
  EXPECT_TRUE(Touch("ke009B", nullptr));  // floor B not unlocked by its barcode
  EXPECT_EQ(host->Calls(), (std::vector<std::string>{"sound se_switch1", "message 0 me_d000036"}));
  // The refused ride to B must leave the elevator where it was.
  EXPECT_TRUE(host->flags["ke009D"]);
  EXPECT_FALSE(Touch("ke009G", nullptr));  // the ground floor needs no barcode
  EXPECT_TRUE(host->flags["ke009G"]);
}

TEST_F(EventsTest, LeavingTheElevatorGoesToTheRoomOfTheFloor) {
  const std::pair<char, const char*> exits[] = {{'G', "bg_game01_04"}, {'F', "bg_game02_01"}, {'E', "bg_game03_01"},
                                                {'D', "bg_game04_01"}, {'C', "bg_game05_01"}, {'B', "bg_game06_01"},
                                                {'A', "bg_game07_01"}};
  for (const auto& [floor, room] : exits) {
    host->calls.clear();
    StandAt(*host, floor);
    EXPECT_FALSE(Touch("ke010", nullptr));
    EXPECT_EQ(host->Calls("move"), (std::vector<std::string>{std::string("move ") + room}));
  }
  // The loop ended on A, so A and G are now both set.
  host->flags["ke009G"] = true;  // two floors at once (a damaged save): the lower one wins
  host->calls.clear();
  EXPECT_FALSE(Touch("ke010", nullptr));
  EXPECT_EQ(host->Calls("move"), (std::vector<std::string>{"move bg_game01_04"}));
  // Clears every floor flag; with no floor there is no room to move to, and the touch goes on.
  StandAt(*host, 'X');
  EXPECT_TRUE(Touch("ke010", nullptr));
}

TEST_F(EventsTest, RepeatableSwitchFlipsItsPicturesOnEveryTouch) {
  AddRecord("object056");
  AddRecord("object057");
  GameObject* lit = ImageObject(1, "object056");
  GameObject* dark = ImageObject(2, "object057");
  // The flag is absent at first and counts as off, so the first touch switches on; the third shows
  // that the switch never counts as done.
  for (bool expectedOn : {true, false, true}) {
    EXPECT_FALSE(Touch("ke017", lit, dark));
    EXPECT_EQ(host->flags["ke017S"], expectedOn);
    EXPECT_FLOAT_EQ(Alpha(lit), expectedOn ? 1.0f : 0.0f);
    EXPECT_FLOAT_EQ(Alpha(dark), expectedOn ? 0.0f : 1.0f);
  }
  EXPECT_TRUE(Touch("ke017", dark, lit));  // another object
  EXPECT_EQ(host->Calls("sound").size(), 3u);
}

TEST_F(EventsTest, OverlaysShowAgainAfterTheirCloserHidThem) {
  AddRecord("object117");
  AddRecord("object118");
  GameObject* zoomA = ImageObject(1, "object117");
  GameObject* zoomB = ImageObject(2, "object096");
  GameObject* zoom = ImageObject(3, "object118");
  for (GameObject* o : {zoomA, zoomB, zoom}) SetPictureColor(*o, Color{1, 1, 1, 0});
  // The overlays are still transparent here, and the closer goes by that: it declines instead of
  // swallowing the touch.
  EXPECT_TRUE(Touch("ke032", nullptr, zoomA, zoomB));  // nothing shown: nothing to close
  for (int round = 0; round < 2; ++round) {
    EXPECT_FALSE(Touch("ke031A", zoomA));
    EXPECT_FALSE(Touch("ke036", zoom));
    EXPECT_FLOAT_EQ(Alpha(zoomA), 1.0f);
    EXPECT_FALSE(Touch("ke032", nullptr, zoomA, zoomB));
    EXPECT_FALSE(Touch("ke037", nullptr, zoom));
    EXPECT_FLOAT_EQ(Alpha(zoomA), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(zoom), 0.0f);
  }
  // Round brackets make four copies of one string; braces would mean a list. Eight touches were
  // carried out, two sounds per round.
  EXPECT_EQ(host->Calls("sound"), std::vector<std::string>(4, "sound se_bt_menu"));
  EXPECT_TRUE(Touch("ke031A", zoom));  // another object
}

TEST_F(EventsTest, TwoWaySwitchHasOneSideSetAtATime) {
  host->flags["ke026S"] = true;  // as a new game starts
  // This side is already set, so touching it changes nothing and the touch goes on.
  EXPECT_TRUE(Touch("ke026S", nullptr));
  EXPECT_FALSE(Touch("ke026", nullptr));
  EXPECT_TRUE(host->flags["ke026"]);
  EXPECT_FALSE(host->flags["ke026S"]);
  EXPECT_TRUE(Touch("ke026", nullptr));
  EXPECT_FALSE(Touch("ke026S", nullptr));
  EXPECT_EQ(host->Calls("message"), (std::vector<std::string>{"message 0 me_d000051", "message 0 me_d000052"}));
  EXPECT_FALSE(host->Made("refresh"));
}

TEST_F(EventsTest, SoilBagBecomesTheWateringCanOrIsGivenBack) {
  Select("item037");
  EXPECT_TRUE(events->CallKeyEvent027());
  // Comparing the whole set shows both halves of the exchange: item037 gone and item038 in.
  EXPECT_EQ(host->inventory, (std::set<std::string>{"item038"}));
  EXPECT_TRUE(host->Made("open popups"));
  EXPECT_TRUE(host->flags["ke027"]);
  EXPECT_FALSE(events->CallKeyEvent027());  // done

  // A fresh host is needed, since ke027 was set above and the event would decline before trying
  // the exchange.
  SetUp();
  Select("item037");
  // Makes the host refuse the new item, so the event has to put item037 back and leave its flag
  // unset for another try.
  host->refusedItem = "item038";  // the player must not lose the bag
  EXPECT_FALSE(events->CallKeyEvent027());
  EXPECT_EQ(host->inventory, (std::set<std::string>{"item037"}));
  EXPECT_FALSE(host->flags["ke027"]);
  EXPECT_FALSE(host->Made("open popups"));
}

TEST_F(EventsTest, LastPuzzleOpensTheBoxAndClosesItsView) {
  AddRecord("object116");
  GameObject* box = ImageObject(1, "object116");
  // The wrong object is tried first, while the event is still open, so the refusal cannot come
  // from its being done.
  EXPECT_FALSE(events->CallKeyEvent041S(ImageObject(2, "object117")));
  EXPECT_TRUE(events->CallKeyEvent041S(box));
  EXPECT_TRUE(host->flags["spare053"]);
  EXPECT_TRUE(host->flags["ke041S"]);
  EXPECT_TRUE(host->flags["bg_game01_01 Event1 Object brimvale9_object116"]);
  EXPECT_TRUE(host->Made("autoclose spare053 3"));
  // Runs 180 frames, the three seconds also named in the autoclose call; the box has to be
  // inactive by then.
  Seconds(3.0f);
  EXPECT_FALSE(box->activeSelf());
  EXPECT_FALSE(events->CallKeyEvent041S(box));
}

}  // namespace
}  // namespace velmora
