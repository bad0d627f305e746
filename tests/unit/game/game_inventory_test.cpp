// The item bar: counts, a full bar, selecting and opening an item, plain and narration messages over the
// bar, using up the selected item, scrolling to a new item, its sparkle, and the arrows.

#include <gtest/gtest.h>

#include "game_scene_fixture.h"
#include "platform/image.h"
#include "platform/particle_emitter.h"
#include "platform/scroll_rect.h"

namespace velmora::test {
namespace {

// Checks the item bar against the inventory behind it: adding, using up and tapping items changes
// the held list, the slot pictures, the selection and the popups together. Tests add items through
// AddKeyItem, or fill the saved list directly with HoldWires and have the bar redrawn. Taps go
// through TouchItemInList, where the result depends on the previous tap and on what is open over
// the bar. Slots count from 0 in the order the items came.
class GameInventory : public GameScene {
 protected:
  // Recorded sounds stay, so a test that checks sounds calls TakeSounds after this.
  void Close(GameManager& gm) {
    gm.CloseAllPopupItems();
    runner_->StepSeconds(0.4f);
  }
  // Fills the inventory directly with `count` entries of the wire, one slot each.
  void HoldWires(GameManager& gm, int count) {
    KeyItem wire;
    wire.keyId = "item002";
    wire.keyIconFileName = "item002";
    wire.keyCount = 1;
    // AddKeyItem would stack equal items in one slot; separate entries are what fill the bar.
    for (int i = 0; i < count; ++i) gm.saveData->itemDatas.push_back(wire);
    gm.RefreshItemListDisplay(true, false, nullptr);
  }
  bool FrameShown(int slot) { return Slot(slot, "Frame")->activeSelf(); }
  float ArrowAlpha(std::string_view arrow) { return Ui(arrow)->GetComponent<Image>()->color.a; }
};

TEST_F(GameInventory, ASecondOfTheSameItemShowsItsCountUntilOneIsUsed) {
  GameManager& gm = PlayingInFirstRoom();
  ASSERT_TRUE(gm.AddKeyItem("item001", false, false));
  ASSERT_TRUE(gm.AddKeyItem("item001", false, false));
  EXPECT_EQ(HeldItems(gm), std::vector<std::string>{"item001 x2"});
  EXPECT_EQ(LabelText("Header/Bar/Content/Slot0/Text"), "2");
  EXPECT_TRUE(Slot(0, "Text")->activeSelf());
  EXPECT_EQ(Slot(0, "BackgroundImage")->GetComponent<Image>()->spriteName(), "bg_item02");
  EXPECT_EQ(Slot(1, "BackgroundImage")->GetComponent<Image>()->spriteName(), "bg_item01");

  EXPECT_TRUE(gm.RemoveKeyItem("item001"));
  // A count of one shows no number, so the label is blank while the item stays in its slot.
  EXPECT_EQ(LabelText("Header/Bar/Content/Slot0/Text"), "");
  EXPECT_EQ(gm.saveData->logDatas.back().logText, "Rusty key removed.");
  EXPECT_TRUE(gm.RemoveKeyItem("item001"));
  EXPECT_FALSE(Slot(0, "Image")->activeSelf());
  EXPECT_EQ(Slot(0, "BackgroundImage")->GetComponent<Image>()->spriteName(), "bg_item01");
  // Used up, empty and unknown ids are refused alike.
  for (const char* id : {"item001", "", "item999"}) EXPECT_FALSE(gm.RemoveKeyItem(id)) << id;
  EXPECT_FALSE(gm.AddKeyItem("item999", false, false));
  EXPECT_TRUE(HeldItems(gm).empty());
}

TEST_F(GameInventory, AFullBarRefusesANewItemAndLeavesItInTheRoom) {
  GameManager& gm = PlayingInFirstRoom();
  HoldWires(gm, gm.ItemSlotCount());
  const std::vector<std::string> before = HeldItems(gm);
  TapPath(InRoom("bg_game01_01", "Event1/Object"));
  EXPECT_EQ(HeldItems(gm), before);
  // The object stays visible and its flag unset, so the refused pickup leaves the room as it was.
  EXPECT_TRUE(Rooms().FindRoom("bg_game01_01")->FindPath("bg_game01_01/EventArea/Event1/Object")->activeSelf());
  EXPECT_FALSE(gm.GetGameFlag("bg_game01_01 Event1 Object brimvale9_item001"));
  EXPECT_FALSE(Shown("PopupDialog1"));
}

TEST_F(GameInventory, TapsSelectOpenAndCloseTheItem) {
  GameManager& gm = PlayingInFirstRoom();
  gm.AddKeyItem("item001", false, false);
  gm.AddKeyItem("item002", false, false);
  Close(gm);
  TakeSounds();

  // The first tap on a slot selects, the second opens the close-up, the third closes it and drops
  // the selection.
  gm.TouchItemInList(1);
  EXPECT_TRUE(FrameShown(1));
  EXPECT_EQ(gm.currentSelectedItem->keyId, "item002");
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"se_selectitem"});
  EXPECT_FALSE(Shown("PopupDialog1"));

  gm.TouchItemInList(1);
  EXPECT_TRUE(Shown("PopupDialog1"));
  EXPECT_TRUE(Shown("PopupDialog1/Container/Background/Frame01"));
  EXPECT_EQ(MessageText(), "A thin wire.");
  EXPECT_TRUE(gm.chainSelectedItemFlag);
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"se_openitem"});

  gm.TouchItemInList(1);
  EXPECT_FALSE(Shown("PopupDialog1"));
  EXPECT_FALSE(FrameShown(1));
  EXPECT_FALSE(gm.selectedItemFlag);
  EXPECT_FALSE(gm.currentSelectedItem.has_value());
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"se_selectitem"});

  gm.TouchItemInList(0);
  gm.TouchItemInList(1);  // another slot moves the frame
  EXPECT_FALSE(FrameShown(0));
  EXPECT_TRUE(FrameShown(1));
  gm.TouchItemInList(5);  // beyond the last item: ignored, the last tap is kept
  EXPECT_EQ(gm.lastSelectedItemIndex, 1);
}

TEST_F(GameInventory, MessagesOverTheBarDecideWhetherATapSelects) {
  GameManager& gm = PlayingInFirstRoom();
  gm.AddKeyItem("item001", false, false);
  Close(gm);
  // A narration holds the tap back: nothing is selected and the message stays. The plain message
  // further down is closed by the same tap that selects.
  gm.DisplayMessages(kPopupNarration, "me_d000002");
  gm.TouchItemInList(0);
  EXPECT_FALSE(gm.selectedItemFlag);
  EXPECT_TRUE(Shown("MessageArea"));
  Close(gm);

  gm.DisplayMessages(kPopupMessage, "me_d000001");
  gm.TouchItemInList(0);
  EXPECT_TRUE(gm.selectedItemFlag);
  EXPECT_FALSE(Shown("MessageArea"));
  EXPECT_TRUE(gm.popupItems.empty());
}

TEST_F(GameInventory, UsingUpTheSelectedItemDropsTheSelection) {
  GameManager& gm = PlayingInFirstRoom();
  gm.AddKeyItem("item002", false, false);
  gm.AddKeyItem("item001", false, false);
  Close(gm);
  // item001 came second, so it is in slot 1; using up its only copy must clear the frame along
  // with the selection.
  gm.TouchItemInList(1);
  ASSERT_TRUE(FrameShown(1));
  gm.RemoveKeyItem("item001");
  EXPECT_FALSE(FrameShown(1));
  EXPECT_FALSE(gm.selectedItemFlag);
  EXPECT_FALSE(gm.currentSelectedItem.has_value());
  EXPECT_EQ(HeldItems(gm), std::vector<std::string>{"item002"});
}

TEST_F(GameInventory, ANewItemOutOfViewScrollsTheBarAndTheArrowsShowOnlyWhereItemsHide) {
  GameManager& gm = PlayingInFirstRoom();
  auto* scroll = Ui("Header/Bar")->GetComponent<ScrollRect>();
  EXPECT_EQ(ArrowAlpha("Header/ArrowLeft"), 0.0f) << "an empty bar has nothing to page to";
  EXPECT_EQ(ArrowAlpha("Header/ArrowRight"), 0.0f);
  HoldWires(gm, 4);
  EXPECT_EQ(ArrowAlpha("Header/ArrowRight"), 0.0f) << "four items fit the first page";
  HoldWires(gm, 3);
  runner_->StepFrames(1);
  EXPECT_EQ(ArrowAlpha("Header/ArrowRight"), 1.0f) << "seven: two hide to the right";
  ASSERT_TRUE(gm.AddKeyItem("item003", false, false));  // lands in slot 7
  const float step = 100.0f / 133.4f;
  EXPECT_NEAR(scroll->contentOffset().x, -3.0f * step, 1e-3f);  // slots 3 to 7 in view
  EXPECT_EQ(ArrowAlpha("Header/ArrowLeft"), 1.0f);
  EXPECT_EQ(ArrowAlpha("Header/ArrowRight"), 0.0f) << "the last item is in view";

  // Where a drag comes to rest, for eight items: the last page starts at slot 3.
  struct Case {
    float position;
    float left;
    float right;
    float firstInView;
  };
  for (const Case& c : std::vector<Case>{{0.0f, 0.0f, 1.0f, 0.0f},
                                         {-2.0f, 1.0f, 1.0f, 2.0f},
                                         {-3.0f, 1.0f, 0.0f, 3.0f},
                                         {-6.0f, 1.0f, 0.0f, 3.0f}}) {  // past the last item: back to it
    SCOPED_TRACE(c.position);
    scroll->SetContentOffset({c.position * step, 0.0f});
    gm.OnChangedScrollByScroll(c.position);
    EXPECT_EQ(ArrowAlpha("Header/ArrowLeft"), c.left);
    EXPECT_EQ(ArrowAlpha("Header/ArrowRight"), c.right);
    EXPECT_NEAR(scroll->contentOffset().x, -c.firstInView * step, 1e-3f);
  }
}

TEST_F(GameInventory, UsingUpItemsScrollsTheBarBackSoNoItemHidesBesideEmptySlots) {
  GameManager& gm = PlayingInFirstRoom();
  auto* scroll = Ui("Header/Bar")->GetComponent<ScrollRect>();
  HoldWires(gm, 6);
  runner_->StepFrames(1);
  ASSERT_TRUE(gm.AddKeyItem("item003", false, false));
  ASSERT_TRUE(gm.AddKeyItem("item001", false, false));  // eight items, the bar full: slots 3 to 7 in view
  const float step = 100.0f / 133.4f;
  ASSERT_NEAR(scroll->contentOffset().x, -3.0f * step, 1e-3f);

  struct Case {
    const char* used;
    float firstInView;  // the last item stays in the last visible slot until the items fill the first page
  };
  for (const Case& c : std::vector<Case>{{"item003", 2.0f}, {"item001", 1.0f}, {"item002", 0.0f}, {"item002", 0.0f}}) {
    SCOPED_TRACE(c.used);
    ASSERT_TRUE(gm.RemoveKeyItem(c.used));
    EXPECT_NEAR(scroll->contentOffset().x, -c.firstInView * step, 1e-3f);
    EXPECT_EQ(ArrowAlpha("Header/ArrowLeft"), c.firstInView > 0.0f ? 1.0f : 0.0f);
  }
}

// A pick-up that takes the tool along (the magnet that fishes out a tag) gives the new item and uses up one
// held before it in the same step: the items after the tool move one slot left, and the sparkle has to
// play on the slot the new item ends up in, not on the one it landed in first.
TEST_F(GameInventory, TheNewItemSparkleFollowsItsItemWhenAnItemIsUsedUpInTheSameStep) {
  struct Case {
    const char* name;
    int wires;         // wires held after the rusty key, before the wire key arrives
    const char* used;  // used up right after the wire key arrives
    bool sparkles;     // the sparkle still plays (on the wire key's slot)
    float firstInView;
  };
  const Case cases[] = {
      {"the tool before the new item, the bar in its first page", 2, "item001", true, 0.0f},
      {"the tool before the new item, the bar scrolled to it and back", 6, "item001", true, 2.0f},
      {"one of several wires: nothing moves", 6, "item002", true, 3.0f},
      {"the new item itself: no sparkle is left on its neighbour", 6, "item003", false, 2.0f},
  };
  const float step = 100.0f / 133.4f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameManager& gm = PlayingInFirstRoom();
    auto* scroll = Ui("Header/Bar")->GetComponent<ScrollRect>();
    auto* sparkle = Ui("NewItemEffect")->GetComponent<ParticleEmitter>();
    ASSERT_TRUE(gm.AddKeyItem("item001", false, false));
    HoldWires(gm, c.wires);
    if (std::string_view(c.used) == "item002") gm.saveData->itemDatas[1].keyCount = 2;  // the first wire's entry
    runner_->StepSeconds(1.0f);  // the key's own sparkle is over
    ASSERT_EQ(sparkle->aliveCount(), 0);

    ASSERT_TRUE(gm.AddKeyItem("item003", false, false));
    ASSERT_TRUE(gm.RemoveKeyItem(c.used));
    EXPECT_NEAR(scroll->contentOffset().x, -c.firstInView * step, 1e-3f);
    if (!c.sparkles) {
      EXPECT_EQ(sparkle->aliveCount(), 0);
    } else {
      GameObject* slot = gm.ItemSlotOf("item003");
      ASSERT_NE(slot, nullptr);
      const Vector2 picture = slot->FindChild("Image")->transform().position().xy();
      const Vector2 at = sparkle->transform().position().xy();
      EXPECT_GT(sparkle->aliveCount(), 0);
      EXPECT_NEAR(at.x, picture.x, 1e-3f);
      EXPECT_NEAR(at.y, picture.y, 1e-3f);
    }
    CloseGameScene();
  }
}

}  // namespace
}  // namespace velmora::test
