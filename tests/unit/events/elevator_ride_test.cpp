// The elevator ride: its timed steps, the door, the floor flags redrawn, and touch given back at the end.
#include <string>

#include "events_fixture.h"

namespace velmora {
namespace {

using testing::EventsTest;

// Steps the engine through whole elevator rides and checks when each sound, fade, door move and
// release of touch happens. SetUp hides the door at a known home position, unlocks the floors and
// stands the elevator on G; Ride then presses a button and the tests step the clock. Times are
// measured from the button's click, so a second ride in the same test needs no offset. They may
// differ by a frame and a half, 0.025 s, since a step can only run on a frame.
constexpr float kSlack = 1.5f / 60.0f;

class ElevatorRideTest : public EventsTest {
 protected:
  void SetUp() override {
    // Must come first: it resets the engine and creates the room that MakeObject builds the door
    // in.
    EventsTest::SetUp();
    door = MakeObject(11, "brimvale9_object030a", true);
    // A home away from the origin shows that the door moves relative to it: 4 units left of x = 1
    // is -3, not -4.
    door->transform().localPosition = {1.0f, 2.0f, 0.0f};
    SetPictureColor(*door, Color{1, 1, 1, 0});
    for (char floor : std::string_view("ABCDEF")) host->flags[std::string("ke008") + floor] = true;
    host->flags["ke009G"] = true;
  }
  // Presses the button and returns the calls the ride made, with their times.
  std::vector<testing::Call> Ride(const std::string& button) {
    // TimeOf finds the first match, so calls left from an earlier ride would give the wrong times.
    host->calls.clear();
    EXPECT_FALSE(Touch(button, nullptr));
    return host->calls;
  }
  GameObject* door = nullptr;
};

TEST_F(ElevatorRideTest, RideUpFromTheGroundFloorAndBackDown) {
  for (const auto& [button, floor, rideSound] : {std::tuple{"ke009A", "ke009A", "sound se_elevatorup"},
                                                 std::tuple{"ke009G", "ke009G", "sound se_elevatordown"}}) {
    Ride(button);
    EXPECT_TRUE(host->flags[floor]);
    EXPECT_TRUE(host->flags[std::string(floor) + "S"]);
    EXPECT_TRUE(host->touchRestricted);
    EXPECT_NEAR(door->transform().position().x, -3.0f, 1e-4f);  // 4 units left of home, about to close
    EXPECT_FLOAT_EQ(Alpha(door), 1.0f);
    Seconds(0.6f);
    EXPECT_NEAR(door->transform().position().x, 1.0f, 1e-3f);  // closed
    // Together with the 0.6 s above this makes 3.9 s, just past the release of touch at 3.7 s.
    Seconds(3.3f);
    // The door sounds twice, once closing and once opening; the click at the start belongs to the
    // button.
    EXPECT_EQ(host->Calls("sound"), (std::vector<std::string>{"sound se_switch1", "sound se_elevetordoor",
                                                              "sound se_elevatormove", rideSound,
                                                              "sound se_elevetordoor"}))
        << button;
    EXPECT_NEAR(host->TimeOf("screen fade 1"), host->TimeOf("sound se_switch1") + 0.8f, kSlack);  // FADE_OUT
    EXPECT_NEAR(host->TimeOf("sound se_elevatormove"), host->TimeOf("sound se_switch1") + 1.0f, kSlack);
    EXPECT_NEAR(host->TimeOf("screen fade 0"), host->TimeOf("sound se_switch1") + 2.0f, kSlack);  // FADE_IN
    EXPECT_NEAR(host->TimeOf(rideSound), host->TimeOf("sound se_switch1") + 2.0f, kSlack);
    EXPECT_NEAR(host->TimeOf("release touch"), host->TimeOf("sound se_switch1") + 3.7f, kSlack);
    EXPECT_FALSE(host->touchRestricted);
    EXPECT_FLOAT_EQ(Alpha(door), 0.0f);
    // The second round depends on this: a door left off its home would shift every position
    // checked there.
    EXPECT_NEAR(door->transform().position().x, 1.0f, 1e-4f);  // home again
    EXPECT_NEAR(door->transform().position().y, 2.0f, 1e-4f);
  }
}

TEST_F(ElevatorRideTest, HeaderAndButtonsAreHiddenDuringTheRideAndComeBackAfterIt) {
  Ride("ke009C");
  Seconds(4.0f);
  const std::vector<std::string> order = host->Calls();
  // Used only as a filter, so its order does not matter and refresh is listed once though it is
  // seen twice.
  const std::vector<std::string> expected{"hide move buttons", "end all actions", "room name cleared", "refresh",
                                          "room name shown", "show move buttons", "fadeAnimation=0", "release touch",
                                          "save"};
  std::vector<std::string> seen;
  for (const std::string& call : order)
    if (std::find(expected.begin(), expected.end(), call) != expected.end()) seen.push_back(call);
  // The floor button's own refresh comes first, then the ride's at 1.0 s.
  EXPECT_EQ(seen, (std::vector<std::string>{"refresh", "hide move buttons", "end all actions", "room name cleared",
                                            "refresh", "room name shown", "show move buttons", "fadeAnimation=0",
                                            "release touch", "save"}));
}

TEST_F(ElevatorRideTest, DoorOpensToItsOpenPlaceBeforeTheEnd) {
  Ride("ke009B");
  // Late enough for the door to have opened, but before the end of the ride hides it and puts it
  // back home.
  Seconds(3.45f);
  EXPECT_NEAR(door->transform().position().x, 1.0f - 4.2f, 1e-3f);
  EXPECT_FLOAT_EQ(Alpha(door), 1.0f);
}

TEST_F(ElevatorRideTest, RideThatOutlivesItsRoomStillGivesTouchBack) {
  Ride("ke009D");
  // Destroys the Room object and with it the event area and the door, so nothing below reads the
  // door. The host's delays run on the GameManager component, which is outside the room and lives
  // on.
  GameObject::Destroy(roomRect->parent());
  Seconds(4.0f);
  EXPECT_FALSE(host->touchRestricted);
  EXPECT_TRUE(host->Made("show move buttons"));
}

}  // namespace
}  // namespace velmora
