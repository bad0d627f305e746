// Item close-ups: opening them from the bar, state changes, synthesis by the material rule, disassembly,
// turning an item into another, and the unlock that follows a solved puzzle.

#include <gtest/gtest.h>

#include "data/key_items.h"
#include "game_scene_fixture.h"

namespace velmora::test {
namespace {

// Starts a test from play in the first room with a chosen set of items held, no popup open and no
// sound left over, so that what a test checks comes from its own taps. Items are opened by tapping
// the bar and used by tapping a spot inside the close-up, which InItem addresses by path.
class GameCloseUps : public GameScene {
 protected:
  GameManager& HoldingAndPlaying(const std::vector<std::string>& items) {
    GameManager& gm = PlayingInFirstRoom();
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    // A failed add is reported and the test goes on with fewer items.
    for (const std::string& id : items) EXPECT_TRUE(gm.AddKeyItem(id, false, false)) << id;
    Close(gm);
    return gm;
  }
  void Close(GameManager& gm) {
    gm.CloseAllPopupItems();
    // Touches stay off for about 0.3 s after the last popup closes. Without this wait the next tap
    // could be swallowed.
    runner_->StepSeconds(0.4f);
    TakeSounds();
  }
  // Opens the close-up of the item in `slot` as the player does: two taps on it.
  void OpenFromBar(GameManager& gm, int slot) {
    // The first tap selects and the second opens, so the item shown is also the selected one
    // afterwards. A slot that is already selected would open on the first tap and close on the
    // second.
    gm.TouchItemInList(slot);
    gm.TouchItemInList(slot);
    ASSERT_TRUE(Shown("PopupDialog1"));
    TakeSounds();
  }
  static std::string InItem(std::string_view item, std::string_view event) {
    // The path runs through the child "a", so it reaches spots of the item's first state only.
    // "item001" and "Event2" give
    // PlayScreen/PopupDialog1/Container/Items/item001/a/EventArea/Event2.
    return "PlayScreen/PopupDialog1/Container/Items/" + std::string(item) + "/a/EventArea/" + std::string(event);
  }
  std::vector<std::string> LastLog(const GameManager& gm, std::size_t count) {
    std::vector<std::string> texts;
    const auto& log = gm.saveData->logDatas;
    // The size is unsigned, so the test before the subtraction keeps it from wrapping round. Five
    // entries with a count of 3 start at index 2, and two entries start at 0 and give both.
    for (std::size_t i = log.size() >= count ? log.size() - count : 0; i < log.size(); ++i) texts.push_back(log[i].logText);
    return texts;
  }
};

TEST_F(GameCloseUps, TwoMaterialsCombineWhicheverIsShownAndWhicheverIsSelected) {
  struct Case {
    int shownSlot;
    int selectedSlot;
    const char* spot;
    const char* firstUsed;
    const char* secondUsed;
  };
  // The rusty key is in slot 0 and the wire in slot 1. In both cases the item shown is used up
  // first and the selected one second, which is why the two log lines swap.
  const std::vector<Case> cases = {
      {0, 1, "Event2", "Rusty key removed.", "Wire removed."},
      {1, 0, "Event1", "Wire removed.", "Rusty key removed."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shownSlot);
    GameManager& gm = HoldingAndPlaying({"item001", "item002"});
    OpenFromBar(gm, c.shownSlot);
    // Opening left the shown item selected. This tap moves the selection to the other material
    // while the close-up stays open.
    gm.TouchItemInList(c.selectedSlot);
    TakeSounds();
    TapPath(InItem(c.shownSlot == 0 ? "item001" : "item002", c.spot));
    EXPECT_EQ(HeldItems(gm), std::vector<std::string>{"item003"});
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"se_synthitem", "se_synthitem"}));
    EXPECT_EQ(LastLog(gm, 3), (std::vector<std::string>{c.firstUsed, c.secondUsed, "You got the Wire key!"}));
    EXPECT_EQ(MessageText(), "You got the Wire key!");
    EXPECT_TRUE(Shown("PopupDialog1/Container/Background/Frame02"));
    EXPECT_FALSE(gm.selectedItemFlag);
    EXPECT_FALSE(Slot(0, "Frame")->activeSelf());
    EXPECT_FALSE(Slot(1, "Image")->activeSelf());
    CloseGameScene();
    // Without this the second case would continue the first one's game, with the wire key already
    // held.
    fs::remove(SaveFile::Path());
  }
}

TEST_F(GameCloseUps, AnItemThatIsNoMaterialOfTheProductCombinesWithNothing) {
  GameManager& gm = HoldingAndPlaying({"item001", "item045"});
  OpenFromBar(gm, 0);
  gm.TouchItemInList(1);
  TapPath(InItem("item001", "Event2"));
  EXPECT_EQ(HeldItems(gm), (std::vector<std::string>{"item001", "item045"}));
  // A refused combination keeps the selection, whereas a successful one drops it.
  EXPECT_TRUE(gm.selectedItemFlag);
  // Nothing is combined, and the close-up says so.
  EXPECT_EQ(gm.lastDisplayedMessageId, "me_d000110");
  EXPECT_EQ(gm.saveData->logDatas.back().logText, "That does not work here.");
}

TEST_F(GameCloseUps, AnItemTappedInItsOwnCloseUpIsNotRefused) {
  GameManager& gm = HoldingAndPlaying({"item001", "item045"});
  OpenFromBar(gm, 0);
  // The selection still rests on the item being shown, unlike in the test above, so the tap is not
  // taken as an attempt to combine two items.
  ASSERT_TRUE(gm.selectedItemFlag);
  TapPath(InItem("item001", "Event2"));
  EXPECT_EQ(HeldItems(gm), (std::vector<std::string>{"item001", "item045"}));
  EXPECT_NE(gm.lastDisplayedMessageId, "me_d000110");
}

TEST_F(GameCloseUps, AnItemCombinedWithItselfNeedsTwoOfIt) {
  GameManager& gm = HoldingAndPlaying({"item001"});
  // The new product is entered both in the held item and in the table below, so the two agree
  // about what the key can become.
  gm.saveData->itemDatas[0].keySynthesisItemIdList = std::vector<std::string>{"item004"};
  KeyItems::keyItems.push_back(KeyItem{"item004", "item003", "", "Double key", "", "", 1, std::nullopt,
                                       std::vector<std::string>{"item001", "item001"}});
  KeyItems::GetKeyItemFromId("item001")->keySynthesisItemIdList = std::vector<std::string>{"item004"};
  OpenFromBar(gm, 0);
  gm.TouchItemInList(0);  // closes it again; open and select the same item anew
  OpenFromBar(gm, 0);
  // The shown and the selected item are the same single key, while the product lists item001
  // twice. One is too few, so the call fails and the key stays.
  EXPECT_FALSE(gm.CheckAndSynthesizeItemInPopupDialog1());
  EXPECT_EQ(HeldItems(gm), std::vector<std::string>{"item001"});
}

TEST_F(GameCloseUps, TakingAnItemApartGivesEveryMaterialWithTheLastOnTop) {
  GameManager& gm = HoldingAndPlaying({"item003"});
  OpenFromBar(gm, 0);
  TapPath(InItem("item003", "Event1"));
  EXPECT_EQ(HeldItems(gm), (std::vector<std::string>{"item001", "item002"}));
  EXPECT_EQ(MessageText(), "You got the Wire!");
  EXPECT_EQ(LastLog(gm, 3), (std::vector<std::string>{"Wire key removed.", "You got the Rusty key!", "You got the Wire!"}));
  EXPECT_EQ(gm.popupItems.size(), 2u);
  EXPECT_FALSE(gm.selectedItemFlag);
  // Closing the upper popup uncovers the one for the first part, and currentItemInPopup follows it
  // back.
  gm.ButtonClickForClose();
  EXPECT_EQ(MessageText(), "You got the Rusty key!");
  EXPECT_EQ(gm.currentItemInPopup->keyId, "item001");
}

TEST_F(GameCloseUps, WithNoSlotForThePartsNothingIsTakenApartAndNothingIsLost) {
  // The two wire keys share one entry with a count of 2, so the wire is at index 1. Taking one
  // wire key apart leaves the other in its slot and frees nothing.
  GameManager& gm = HoldingAndPlaying({"item003", "item003", "item002"});
  // A copy, not a reference, since the list it comes from grows in the loop below.
  KeyItem wire = gm.saveData->itemDatas[1];
  while (static_cast<int>(gm.saveData->itemDatas.size()) < gm.ItemSlotCount()) gm.saveData->itemDatas.push_back(wire);
  gm.RefreshItemListDisplay(true, false, nullptr);
  const std::vector<std::string> before = HeldItems(gm);
  OpenFromBar(gm, 0);
  TapPath(InItem("item003", "Event1"));  // the rusty key would need a ninth slot
  EXPECT_EQ(HeldItems(gm), before);
  EXPECT_TRUE(Shown("PopupDialog1"));
  ASSERT_FALSE(gm.popupItems.empty());
  EXPECT_EQ(gm.popupItems.back().popupKeyItem.keyId, "item003");
  gm.ButtonClickForClose();  // the refused tap left the close-up closable
  EXPECT_FALSE(Shown("PopupDialog1"));
}

TEST_F(GameCloseUps, ItemStatesChangeByTheirSuffixAndAMissingOneHidesThemAll) {
  GameManager& gm = HoldingAndPlaying({"item001"});
  OpenFromBar(gm, 0);
  runner_->StepFrames(1);  // the instance the first tap put in is gone; the one shown now is the only child
  Ref<GameObject> items = Ui("PopupDialog1/Container/Items");
  ASSERT_EQ(items->childCount(), 1);
  GameObject* instance = items->GetChild(0);
  TapPath(InItem("item001", "Event1"));
  EXPECT_FALSE(instance->FindChild("a")->activeSelf());
  EXPECT_TRUE(instance->FindChild("b")->activeSelf());

  // The instance has no child "z". The call reports failure, yet it has already switched off the
  // states that exist.
  EventItem missing;
  missing.eventIdSuffix = "z";
  EXPECT_FALSE(gm.ChangeStateOfItemInPopupDialog1(missing));
  EXPECT_FALSE(instance->FindChild("a")->activeSelf());
  EXPECT_FALSE(instance->FindChild("b")->activeSelf());
  EventItem wrongItem;
  wrongItem.eventIdSuffix = "a";
  // State "a" does exist here, but the selected item is item001, so the requirement is not met.
  wrongItem.eventRequirementId = "item002";
  EXPECT_FALSE(gm.ChangeStateOfItemInPopupDialog1(wrongItem));
}

TEST_F(GameCloseUps, AnItemTurnsIntoAnotherOnlyWhenTheNewOneFits) {
  GameManager& gm = HoldingAndPlaying({"item001"});
  OpenFromBar(gm, 0);
  EXPECT_FALSE(gm.CheckAndChangeItemInPopupDialog1("item002", "item003"));  // the wire is not selected
  EXPECT_FALSE(gm.CheckAndChangeItemInPopupDialog1("", "item999"));         // no such item: the key is kept
  EXPECT_EQ(HeldItems(gm), std::vector<std::string>{"item001"});
  // An empty first argument asks for no selected item. The swap takes the shown key away and puts
  // the wire key in its place.
  EXPECT_TRUE(gm.CheckAndChangeItemInPopupDialog1("", "item003"));
  EXPECT_EQ(HeldItems(gm), std::vector<std::string>{"item003"});
  EXPECT_EQ(MessageText(), "You got the Wire key!");
}

TEST_F(GameCloseUps, ASolvedPuzzleSetsItsFlagClosesItsCloseUpAndShowsItsMessage) {
  GameManager& gm = PlayingInFirstRoom();
  gm.UnlockItem();  // no puzzle open: nothing
  EXPECT_FALSE(gm.GetGameFlag("gimmick001"));

  TapPath(InRoom("bg_game01_01", "Event5"));
  ASSERT_TRUE(Shown("PopupDialog3"));
  EXPECT_EQ(MessageText(), "Set the five pictures.");
  gm.UnlockItem();
  EXPECT_TRUE(gm.GetGameFlag("gimmick001"));
  EXPECT_FALSE(Shown("PopupDialog3"));
  EXPECT_EQ(MessageText(), "The box opened!");
  EXPECT_TRUE(SavedRecord().gameBoolDatas.ContainsKey("gimmick001"));
  // The message has to go and touches have to come back first. Otherwise the tap below could open
  // nothing merely because it was blocked.
  Close(gm);
  TapPath(InRoom("bg_game01_01", "Event5"));  // solved: the entry is done and opens nothing
  EXPECT_FALSE(Shown("PopupDialog3"));
}

}  // namespace
}  // namespace velmora::test
