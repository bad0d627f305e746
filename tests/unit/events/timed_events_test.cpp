// Key events with delayed steps, on the fixed 1/60 s clock: what happens when, and what a step does once its
// object is gone.
#include <string>

#include "events_fixture.h"

namespace velmora {
namespace {

using testing::EventsTest;

// One and a half frames come to 0.025 s. A step due at 0.5 s that lands one frame late, at about
// 0.517 s, passes, while one two frames late, at about 0.533 s, fails.
constexpr float kSlack = 1.5f / 60.0f;  // a delayed step runs in the first frame at or after its due time

// In these tests Touch returns false when the event goes through and true when it is refused, not
// ready or already done. The return value is therefore part of what each test checks.
TEST_F(EventsTest, FettersOpenWithTheKeyAndTheSecondSoundFollowsHalfASecondLater) {
  AddRecord("object001", "", "Heavy iron fetters.");
  GameObject* fetters = SpriteObject(1, "object001");
  Select("item003");
  EXPECT_FALSE(Touch("ke002", fetters));
  // Three seconds run past both the 0.5 s sound and the end of the fade, because the fetters must
  // already be hidden when the last check reads them.
  Seconds(3.0f);
  // The whole list is compared, so an extra sound, a missing one or a swapped order fails here.
  // The two checks after it add the times.
  EXPECT_EQ(host->Calls("sound"), (std::vector<std::string>{"sound se_key1", "sound se_openfetters"}));
  EXPECT_NEAR(host->TimeOf("sound se_key1"), 0.0f, 1e-6f);
  EXPECT_NEAR(host->TimeOf("sound se_openfetters"), 0.5f, kSlack);
  EXPECT_TRUE(host->Made("message 0 me_d000020"));
  EXPECT_TRUE(host->flags["ke002"]);
  // The flag name joins room, event and prefixed object name with spaces. The 1 passed to
  // SpriteObject is what shows up as Event1.
  EXPECT_TRUE(host->flags["bg_game01_01 Event1 Object brimvale9_object001"]);
  EXPECT_FALSE(fetters->activeSelf());  // faded out over 2.5 s, then hidden
}

TEST_F(EventsTest, FettersWithTheWrongItemRattleOnceAndShowTheDescription) {
  AddRecord("object001", "", "Heavy iron fetters.");
  Select("item004");
  EXPECT_TRUE(Touch("ke002", SpriteObject(1, "object001")));
  // One second is twice the delay of the second sound in the test above, so a delayed step started
  // by mistake would show up in the lists below.
  Seconds(1.0f);
  EXPECT_EQ(host->Calls("sound"), (std::vector<std::string>{"sound se_openfetters"}));
  EXPECT_EQ(host->Calls("popup"), (std::vector<std::string>{"popup Heavy iron fetters."}));
  // A refused item is not used up.
  EXPECT_EQ(host->inventory.count("item004"), 1u);
}

TEST_F(EventsTest, TheSecondOfTheTwoPotPartsCompletesThePictureInEitherOrder) {
  AddRecord("object099");
  AddRecord("object100");
  for (const bool soilFirst : {true, false}) {
    // The test framework has already run SetUp once for this test and runs TearDown once more at
    // the end. The calls in the loop give each order fresh objects and a fresh host, so the
    // fixture has to bear either call twice in a row.
    SetUp();
    AddRecord("object099");
    AddRecord("object100");
    GameObject* soil = ImageObject(1, "object099");
    GameObject* water = ImageObject(2, "object100");
    GameObject* flower = ImageObject(3, "object901");
    GameObject* pot = ImageObject(4, "object902");
    // The flower starts fully transparent, so an alpha of 1 at the end can come only from the
    // completed picture.
    SetPictureColor(*flower, Color{1, 1, 1, 0});
    SetPictureColor(*water, Color{1, 1, 1, 0});
    auto doSoil = [&] {
      Select("item034");
      EXPECT_FALSE(Touch("ke028", soil, flower));
    };
    auto doWater = [&] {
      Select("item038");
      EXPECT_FALSE(Touch("ke029", water, flower, pot));
    };
    if (soilFirst) doSoil(); else doWater();
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(Alpha(flower), 0.0f) << "one part alone leaves the picture as it was";
    EXPECT_FALSE(host->Made("refresh"));
    if (soilFirst) doWater(); else doSoil();
    Seconds(4.0f);
    EXPECT_FLOAT_EQ(Alpha(flower), 1.0f) << soilFirst;
    // The room behind the close-up is brought up to date, so its pot shows the flower as well.
    EXPECT_TRUE(host->Made("refresh")) << soilFirst;
    // Soil second: its own step fades the soil out; water second: its step fades the pot out.
    EXPECT_EQ(soil->activeSelf(), soilFirst) << soilFirst;
    // Just the picture that belongs to the second touch goes. With soilFirst true the pot ends
    // inactive and the soil stays, and with false it is the other way round.
    EXPECT_EQ(pot->activeSelf(), !soilFirst) << soilFirst;
    TearDown();
  }
}

TEST_F(EventsTest, DoorOpensWithItsSoundsAndTheViewClosesItself) {
  AddRecord("object104");
  GameObject* keyhole = ImageObject(1, "object104");
  GameObject* doorInView = ImageObject(2, "object903");
  GameObject* roomDoor = SpriteObject(3, "object104");
  host->background = roomDoor;
  host->closeUpOpen = true;
  Select("item040");
  EXPECT_FALSE(Touch("ke033", keyhole, doorInView));
  // No time has passed yet, so these three flags are set by the touch itself and do not wait for
  // the delayed steps.
  EXPECT_TRUE(host->flags["spare036"]);
  EXPECT_TRUE(host->flags["ke033"]);
  // Event3 is the number given to the room's door, not the 1 of the touched keyhole: the flag
  // records the object in the room behind the view.
  EXPECT_TRUE(host->flags["bg_game01_01 Event3 Object brimvale9_object104"]);
  Seconds(4.0f);
  EXPECT_EQ(host->Calls("sound"), (std::vector<std::string>{"sound se_key2", "sound se_dooropen"}));
  EXPECT_NEAR(host->TimeOf("sound se_dooropen"), 1.0f, kSlack);
  // Accepts 1.275 to 1.325 s, which places the automatic close about 0.3 s after the door sound.
  EXPECT_NEAR(host->TimeOf("autoclose spare036 3"), 1.3f, kSlack);
  EXPECT_FALSE(roomDoor->activeSelf());
  EXPECT_FALSE(roomDoor->activeSelf());
  // The group sits two levels above the door picture, so this check depends on how deep the
  // fixture nests an ImageObject.
  EXPECT_FALSE(doorInView->parent()->parent()->activeSelf());  // the view's door picture group
}

TEST_F(EventsTest, DoorStepsLeaveTheRoomAloneOnceTheViewWasClosed) {
  AddRecord("object107");
  GameObject* roomDoor = SpriteObject(3, "object107");
  host->background = roomDoor;
  host->closeUpOpen = true;
  Select("item041");
  EXPECT_FALSE(Touch("ke034", ImageObject(1, "object107"), ImageObject(2, "object903")));
  // Closed after the touch but before the first frame, so each delayed step finds the view already
  // gone.
  host->closeUpOpen = false;
  Seconds(4.0f);
  EXPECT_TRUE(roomDoor->activeSelf());
  // Being active is not enough: a fade that had started would leave the alpha below 1.
  EXPECT_FLOAT_EQ(Alpha(roomDoor), 1.0f);
  EXPECT_TRUE(host->Made("autoclose spare039 3"));
}

TEST_F(EventsTest, LockedDoorSoundsLockedAndDescribesItself) {
  AddRecord("object104", "", "It is locked.");
  // This is the item that opens ke034 in the test above. The door of ke033 takes item040.
  Select("item041");
  EXPECT_TRUE(Touch("ke033", ImageObject(1, "object104")));
  EXPECT_EQ(host->Calls("sound"), (std::vector<std::string>{"sound se_doorlocked"}));
  EXPECT_EQ(host->Calls("popup"), (std::vector<std::string>{"popup It is locked."}));
}

TEST_F(EventsTest, ElevatorCallButtonNeedsItsPuzzleThenActsASecondLater) {
  GameObject* cover = SpriteObject(1, "object023");
  EXPECT_TRUE(Touch("ke007", cover));
  EXPECT_EQ(host->Calls(), (std::vector<std::string>{"sound se_switch1", "message 0 me_d000027"}));
  // Cleared so that the times below belong to the second touch. The clock has not moved yet, so
  // 1.0 s is counted from that touch.
  host->calls.clear();
  host->flags["gimmick003"] = true;
  EXPECT_FALSE(Touch("ke007", cover));
  EXPECT_TRUE(host->flags["ke007"]);  // at once
  Seconds(4.0f);
  EXPECT_NEAR(host->TimeOf("sound se_elevatordown"), 1.0f, kSlack);
  EXPECT_NEAR(host->TimeOf("message 0 me_d000026"), 1.0f, kSlack);
  EXPECT_FALSE(cover->activeSelf());
  host->calls.clear();
  EXPECT_TRUE(Touch("ke007", cover));  // done: only the switch clicks
  EXPECT_EQ(host->Calls(), (std::vector<std::string>{"sound se_switch1"}));
}

TEST_F(EventsTest, DelayedStepsWhoseObjectWasDestroyedSkipOnlyWhatNeedsIt) {
  AddRecord("object054");
  AddRecord("object124");
  host->flags["gimmick003"] = true;
  GameObject* cover = SpriteObject(1, "object023");
  GameObject* ice = ImageObject(2, "object054");
  GameObject* stain = ImageObject(3, "object124");
  EXPECT_FALSE(Touch("ke007", cover));
  Select("item019");
  EXPECT_FALSE(Touch("ke016", ice));
  Select("item053");
  EXPECT_FALSE(Touch("ke039", stain));
  // All three touches are pending at this point. The pointers to cover, ice and stain are not used
  // again, and the checks below look only at the host.
  GameObject::Destroy(roomRect->parent());  // the player left the room before the steps were due
  Seconds(3.0f);
  // The elevator still arrives: its sound and message need no door, only the door's fade does.
  EXPECT_TRUE(host->Made("sound se_elevatordown"));
  EXPECT_TRUE(host->Made("message 0 me_d000026"));
  EXPECT_TRUE(host->flags["ke016"]);
  EXPECT_TRUE(host->flags["ke039"]);
}

TEST_F(EventsTest, WayOutBlocksTouchesFadesAndEndsTheGame) {
  // Set for both halves of the test, so the solved puzzle is the one difference between the
  // refused touch and the accepted one.
  host->flags["ke041"] = true;
  EXPECT_TRUE(Touch("ke042", nullptr));  // puzzle gimmick021 not solved: nothing at all
  EXPECT_TRUE(host->calls.empty());
  host->flags["gimmick021"] = true;
  EXPECT_FALSE(Touch("ke042", nullptr));
  EXPECT_TRUE(host->touchRestricted);
  // Compared before any frame runs: the music change, the sound and the hiding of the controls all
  // happen within the touch, in this order.
  EXPECT_EQ(host->Calls(), (std::vector<std::string>{"music bgm_game02", "sound se_move_main", "hide header and footer",
                                                     "close adverts", "hide advert areas", "hide move buttons"}));
  Seconds(8.0f);
  EXPECT_NEAR(host->TimeOf("screen fade 6"), 3.5f, kSlack);  // FADE_OUT_SL
  // The ending comes 3.5 s after the screen fade begins, and the 8 s run leaves a second to spare.
  EXPECT_NEAR(host->TimeOf("ending"), 7.0f, kSlack);
}

}  // namespace
}  // namespace velmora
