#include <string>

#include "events/touched_object.h"
#include "events_fixture.h"
#include "platform/log.h"

namespace velmora {
namespace {

using testing::EventsTest;

TEST_F(EventsTest, EveryKeyEventIdReachesAHandler) {
  ASSERT_EQ(KeyEvents::KeyEventIds().size(), 55u);
  for (std::string_view id : KeyEvents::KeyEventIds()) {
    LogCapture log;
    Touch(std::string(id), nullptr);
    EXPECT_FALSE(log.Contains("is not a key event")) << id;
    EXPECT_FALSE(log.Contains("no steps are written")) << id;
  }
}

TEST_F(EventsTest, IdsOutsideTheTablePassTheTouchOnWithALogLine) {
  struct Case {
    std::string id;
    bool logged;
  };
  // ke027 and ke041S are run by puzzle unlocks only; ke011 is only a flag.
  for (const Case& c : {Case{"", false}, Case{"ke011", true}, Case{"ke027", true}, Case{"ke041S", true},
                        Case{"ke999", true}, Case{"KE001", true}, Case{"ac002", true}}) {
    LogCapture log;
    EXPECT_TRUE(Touch(c.id, nullptr)) << c.id;
    EXPECT_EQ(log.HasLine("CallKeyEvent: '" + c.id + "' is not a key event; the touch goes on"), c.logged) << c.id;
  }
  EXPECT_TRUE(host->calls.empty());
}

TEST_F(EventsTest, ResultIsTheOppositeOfTheHandlers) {
  EXPECT_FALSE(Touch("ke021", nullptr));  // carried out: the touch stops here
  EXPECT_TRUE(host->flags["ke021"]);
  EXPECT_TRUE(Touch("ke021", nullptr));   // done: declined, the touch goes on
  EXPECT_EQ(host->Calls("sound"), (std::vector<std::string>{"sound se_polish"}));
}

TEST_F(EventsTest, PictureIdsFollowTheWayEachHandlerReadsThePicture) {
  struct Case {
    std::string picture;
    bool image;
    std::optional<std::string> id;
  };
  const Case cases[] = {
      {"brimvale9_object018a", true, "object018"},   // image: the state letter is dropped
      {"brimvale9_object018Z", true, "object018"},
      {"brimvale9_object0181", true, "object0181"},  // a digit is no state letter
      {"brimvale9_object018a", false, "object018a"}, // sprite: the whole name
      {"brimvale9_object018", false, "object018"},
      {"object002", false, "object002"},             // no prefix to remove
  };
  int n = 0;
  for (const Case& c : cases) {
    GameObject* object = MakeObject(++n, c.picture, c.image);
    EXPECT_EQ(PictureObjectId(object, c.image ? PictureSource::Image : PictureSource::Sprite), c.id) << c.picture;
    // Read the other way, the picture is not there at all.
    EXPECT_EQ(PictureObjectId(object, c.image ? PictureSource::Sprite : PictureSource::Image), std::nullopt);
  }
  EXPECT_EQ(PictureObjectId(nullptr, PictureSource::Image), std::nullopt);
}

TEST_F(EventsTest, ImagePictureWithAnyStateLetterFindsTheRecordAndASpriteDoesNot) {
  AddRecord("object018");
  EXPECT_NE(FindTouchedObjectRecord(MakeObject(1, "brimvale9_object018c", true), PictureSource::Image), nullptr);
  EXPECT_EQ(FindTouchedObjectRecord(MakeObject(2, "brimvale9_object018c", false), PictureSource::Sprite), nullptr);
}

TEST_F(EventsTest, ObjectStateKeyNamesRectangleEventObjectAndObject) {
  GameObject* object = SpriteObject(3, "object002");
  EXPECT_EQ(ObjectStateKey(object, "object002"), "bg_game01_01 Event3 Object brimvale9_object002");
  GameObject* loose = GameObject::Create("Object", GameObject::Create("Event1"));
  EXPECT_EQ(ObjectStateKey(loose, "object002"), std::nullopt);
  EXPECT_EQ(ObjectStateKey(nullptr, "object002"), std::nullopt);
}

}  // namespace
}  // namespace velmora
