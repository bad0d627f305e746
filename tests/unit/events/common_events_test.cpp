// Events carried out as catalogue rows: the right item, the wrong item, done flags, descriptions, parts.
#include <string>

#include "events_fixture.h"

namespace velmora {
namespace {

using testing::EventsTest;

// Runs catalogue-row events through Touch against a recording host, then compares the host's call
// log, flags and inventory, and the pictures' alpha, with what the row should do. The rows in
// kItemCases feed two parameterised tests, one with the right item and one with a wrong item or
// none. The single tests after them cover the language of descriptions, state keys, failed removal
// and events done in parts. Item and records must be in place before Touch, which returns false
// when the event was carried out and true when the touch goes on to what lies behind.
enum class Fallback { Description, Silent };

// One catalogue row with the outcome expected of it; an event that accepts several objects gets
// one row per object, as ke022 does for object081 and object080.
struct ItemCase {
  std::string id;
  std::string objectId;  // empty: a lock event without a touched object
  // Must match the way the handler reads the picture: an Image picture read as a sprite, or the
  // reverse, yields no object id, so the event would not match.
  bool image;
  std::string item;
  // True when the item leaves the inventory with the event; ke003 is the one row here that keeps
  // its item.
  bool consumed;
  std::string sound;
  std::string message;  // empty: none
  // What a wrong item or an empty hand brings: the touched object's description in a popup, or
  // nothing at all.
  Fallback fallback;
};

const ItemCase kItemCases[] = {
    {"ke003", "object002", false, "item006", false, "se_breakwall", "me_d000021", Fallback::Description},
    {"ke004S", "object134", true, "item006", true, "se_breakwall", "me_d000023", Fallback::Description},
    {"ke012", "object047", true, "item017", true, "se_balloon", "me_d000037", Fallback::Silent},
    {"ke014", "", false, "item014", true, "se_key1", "me_d000039", Fallback::Silent},
    {"ke022", "object081", false, "item025", true, "se_putstep", "me_d000047", Fallback::Description},
    {"ke022", "object080", false, "item025", true, "se_putstep", "me_d000047", Fallback::Description},
    {"ke030", "object095", true, "item036", true, "se_key1", "me_d000055", Fallback::Silent},
    {"ke040", "object128", true, "item046", true, "se_cushion", "me_d000061", Fallback::Description},
    {"ke041", "object119", true, "item050", true, "se_barcode", "me_d000062", Fallback::Description},
};

class ItemEventsTest : public EventsTest, public ::testing::WithParamInterface<ItemCase> {
 protected:
  // Registers the record before building the picture in Event1, so the handler can find the object
  // by its id. Lock events get nullptr, which Touch must accept.
  GameObject* Touched(const ItemCase& c) {
    if (c.objectId.empty()) return nullptr;
    AddRecord(c.objectId, "日本語の説明", "English description");
    return c.image ? ImageObject(1, c.objectId) : SpriteObject(1, c.objectId);
  }
};

TEST_P(ItemEventsTest, RightItemCarriesTheEventOut) {
  const ItemCase& c = GetParam();
  GameObject* touched = Touched(c);
  // Sits in Event2, apart from the touched picture in Event1, and serves the rows whose event also
  // changes a second picture.
  GameObject* linked = ImageObject(2, "object900");
  Select(c.item);
  EXPECT_FALSE(Touch(c.id, touched, linked));
  EXPECT_EQ(host->inventory.count(c.item), c.consumed ? 0u : 1u);
  EXPECT_EQ(host->Calls("sound"), (std::vector<std::string>{"sound " + c.sound}));
  EXPECT_EQ(host->Calls("message"), (std::vector<std::string>{"message 0 " + c.message}));
  EXPECT_TRUE(host->flags[c.id]);
  EXPECT_TRUE(host->Calls("popup").empty());
  // Done: a second touch passes on and does nothing more.
  Select(c.item);
  // Counted after the item is selected again, so that whatever differs afterwards comes from the
  // second Touch alone.
  const std::size_t before = host->calls.size();
  EXPECT_TRUE(Touch(c.id, touched, linked));
  EXPECT_EQ(host->calls.size(), before);
}

TEST_P(ItemEventsTest, WrongItemOrNoneKeepsTheItemAndFallsBack) {
  const ItemCase& c = GetParam();
  GameObject* touched = Touched(c);
  // Both ways of not having the right item run on one host, so the log, inventory and selection
  // are set anew in each round.
  for (std::optional<std::string> selection : {std::optional<std::string>("item999"), std::optional<std::string>()}) {
    host->calls.clear();
    host->inventory = {"item999"};
    host->selected = selection;
    EXPECT_TRUE(Touch(c.id, touched));
    EXPECT_EQ(host->inventory.count("item999"), 1u);
    EXPECT_TRUE(host->Calls("sound").empty());
    EXPECT_TRUE(host->Calls("message").empty());
    // Checked in both rounds: a flag set by a refused touch would make the event count as done and
    // lock the player out of it.
    EXPECT_FALSE(host->flags[c.id]);
    const bool described = c.fallback == Fallback::Description;
    EXPECT_EQ(host->Calls("popup"),
              described ? std::vector<std::string>{"popup English description"} : std::vector<std::string>{});
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ItemEventsTest, ::testing::ValuesIn(kItemCases),
                         [](const auto& param) {
                           // GoogleTest needs unique names made of letters, digits and
                           // underscores. The id alone would clash for ke022, so the object is
                           // added: ke022_on_object081 and ke022_on_object080, but plain ke014 for
                           // the lock event.
                           const ItemCase& c = param.param;
                           return c.objectId.empty() ? c.id : c.id + "_on_" + c.objectId;
                         });

TEST_F(EventsTest, RightItemOnAnotherObjectShowsThatObjectsDescriptionInTheDeviceLanguage) {
  AddRecord("object040", "ただの壁だ。", "Just a wall.");
  GameObject* wall = SpriteObject(1, "object040");
  Select("item006");
  language = "Japanese";
  // item006 is the right item for ke003, but that row wants object002, so touching object040 falls
  // back to the description of object040.
  EXPECT_TRUE(Touch("ke003", wall));
  // Neither record text is French, so the English one is shown.
  language = "French";
  EXPECT_TRUE(Touch("ke003", wall));
  EXPECT_EQ(host->Calls("popup"), (std::vector<std::string>{"popup ただの壁だ。", "popup Just a wall."}));
  EXPECT_EQ(host->inventory.count("item006"), 1u);
}

TEST_F(EventsTest, MissingRecordOrEmptyDescriptionShowsNothing) {
  // The record exists but both of its texts are empty, which must count the same as having nothing
  // to show.
  AddRecord("object002", "", "");
  Select("item044");
  EXPECT_TRUE(Touch("ke004", SpriteObject(1, "object002")));  // wrong object, no text to show
  EXPECT_TRUE(Touch("ke004", SpriteObject(2, "object777")));  // no record at all
  EXPECT_TRUE(Touch("ke004", nullptr));
  EXPECT_TRUE(host->calls.empty());
}

TEST_F(EventsTest, StateKeyIsSetOnTheObjectTheRowNames) {
  AddRecord("object134");
  GameObject* touched = ImageObject(1, "object134");
  // Same object id as the touched picture but under Event7 instead of Event1, so the key that gets
  // set tells which of the two was used.
  GameObject* background = SpriteObject(7, "object134");
  host->background = background;
  Select("item006");
  EXPECT_FALSE(Touch("ke004S", touched, ImageObject(2, "object900")));
  EXPECT_TRUE(host->flags["bg_game01_01 Event7 Object brimvale9_object134"]);
  // Uses contains because reading through operator[] would itself add the key with a false value.
  EXPECT_FALSE(host->flags.contains("bg_game01_01 Event1 Object brimvale9_object134"));
}

TEST_F(EventsTest, CushionOnTheGlassHidesTheGlassAndShowsTheCushionInItsPlace) {
  AddRecord("object128");
  GameObject* glass = ImageObject(1, "object128");
  GameObject* cushion = ImageObject(2, "object131");
  // Starts fully transparent, so the alpha of 1 expected below can only come from the event.
  SetPictureColor(*cushion, Color{1, 1, 1, 0});
  Select("item046");
  // The glass is passed twice, as the touched object and as the first linked picture.
  EXPECT_FALSE(Touch("ke040", glass, glass, cushion));
  EXPECT_FLOAT_EQ(Alpha(glass), 0.0f);
  EXPECT_FLOAT_EQ(Alpha(cushion), 1.0f);  // at once, without waiting for the close-up to open again
  EXPECT_TRUE(host->Made("refresh"));
}

TEST_F(EventsTest, EventsWhoseRowNamesNoStateKeySetNone) {
  AddRecord("object095");
  Select("item036");
  // Set beforehand so that the check below shows the event clearing it, not merely leaving it
  // unset.
  host->flags["ke030S"] = true;
  GameObject* touched = ImageObject(1, "object095");
  SetPictureColor(*touched, Color{1, 1, 1, 0});
  EXPECT_FALSE(Touch("ke030", touched));
  EXPECT_FALSE(host->flags["ke030S"]);
  EXPECT_FLOAT_EQ(Alpha(touched), 1.0f);
  for (const auto& [key, value] : host->flags) EXPECT_FALSE(key.starts_with("bg_game")) << key;
}

TEST_F(EventsTest, FailedRemovalStopsTheEventAfterWhatComesBeforeIt) {
  AddRecord("object049");
  GameObject* lock = ImageObject(1, "object049");
  // Set directly rather than through Select, which would also put the item into the inventory and
  // let the removal succeed.
  host->selected = "item018";  // selected but, oddly, no longer held
  EXPECT_TRUE(Touch("ke013", lock));
  EXPECT_FLOAT_EQ(Alpha(lock), 0.0f);  // the picture changes before the removal is looked at
  EXPECT_FALSE(host->flags["ke013"]);
  EXPECT_FALSE(host->Made("refresh"));
}

TEST_F(EventsTest, Event016And019AlwaysAnswerAndOnceDoneSayHowThingsStand) {
  AddRecord("object054");
  AddRecord("object065");
  struct Case {
    const char* id;
    const char* object;
    const char* mismatch;
    const char* done;  // the mismatch line would no longer be true: the ice has melted, the fuse is in
  };
  for (const Case& c : {Case{"ke016", "object054", "message 0 me_d000042", "message 0 me_d000200"},
                        Case{"ke019", "object065", "message 0 me_d000044", "message 0 me_d000201"}}) {
    // The second case runs on the same host, so messages and selection left by the first must go.
    host->calls.clear();
    host->selected.reset();
    EXPECT_TRUE(Touch(c.id, ImageObject(1, c.object)));  // no item
    EXPECT_TRUE(Touch(c.id, ImageObject(2, "object777")));  // no record
    host->flags[c.id] = true;
    EXPECT_TRUE(Touch(c.id, ImageObject(3, c.object)));  // done
    EXPECT_TRUE(Touch(c.id, ImageObject(4, "object777")));  // done, whatever the picture shows
    EXPECT_EQ(host->Calls("message"), (std::vector<std::string>{c.mismatch, c.mismatch, c.done, c.done})) << c.id;
  }
}

TEST_F(EventsTest, ScrewsComeOutInAnyOrderAndTheToolGoesWithTheLast) {
  AddRecord("object018");
  Select("item012");
  // Deliberately not alphabetical: the group flag ke006 must depend on how many screws are out,
  // not on which comes last.
  const char* order[] = {"ke006C", "ke006A", "ke006D", "ke006B"};
  for (int i = 0; i < 4; ++i) {
    GameObject* screw = ImageObject(i + 1, "object018");
    EXPECT_FALSE(Touch(order[i], screw));
    EXPECT_FALSE(screw->activeSelf());
    // After three screws (i = 2) the group is still open and the tool still held; the fourth sets
    // the flag and takes the tool.
    EXPECT_EQ(host->flags["ke006"], i == 3);
    EXPECT_EQ(host->inventory.count("item012"), i == 3 ? 0u : 1u);
  }
  EXPECT_EQ(host->Calls("sound").size(), 4u);
}

TEST_F(EventsTest, OnlyTheThirdBrokenBoardFadesTheWholeBarricade) {
  AddRecord("object011");
  AddRecord("object012");
  AddRecord("object013");
  GameObject* barricade = SpriteObject(9, "object010");
  Select("item006");
  const std::pair<const char*, const char*> boards[] = {{"ke005B", "object012"}, {"ke005C", "object013"},
                                                        {"ke005A", "object011"}};
  int n = 0;
  for (const auto& [id, object] : boards) {
    EXPECT_FALSE(Touch(id, SpriteObject(++n, object), barricade));
    // Sixty frames at 1/60 s give a fade time to show; checked at once, the alpha could still be 1
    // even when a fade had begun.
    Seconds(1.0f);
    EXPECT_EQ(host->flags["ke005"], n == 3);
    // Both sides are booleans, so this also fails when the barricade fades after the first or
    // second board.
    EXPECT_EQ(Alpha(barricade) < 1.0f, n == 3) << id;
  }
  EXPECT_EQ(host->inventory.count("item006"), 1u);  // the hammer stays
}

}  // namespace
}  // namespace velmora
