// The menu dialog: log rows with their texts and colours, the 50-entry limit, the slide to the log page and
// back, and the scroll to the newest entry.

#include "dialogs_fixture.h"
#include "platform/button.h"
#include "platform/math.h"
#include "platform/scroll_rect.h"
#include "screens/dialog_buttons.h"
#include "screens/menu_controller.h"

namespace velmora::testing {
namespace {

// The log page sits 750 px to the right of the menu page, exactly one page width, so moving their
// parent "Pages" left by 750 px brings it into place. The names in MenuController and ScrollRect
// are paths from the dialog's root. A new row is built from logRowTemplate, and its "MessageText"
// child is the one RowText looks up.
constexpr const char* kMenuDialog = R"({"name": "MenuDialog", "components": [{"type": "Canvas", "sortOrder": 3}],
 "children": [
  {"name": "ScrollViews", "components": [{"type": "MenuController", "parentView": "ScrollViews/Pages",
     "menuView": "ScrollViews/Pages/Menu", "logListView": "ScrollViews/Pages/Log", "backButton": "BackButton",
     "closeButton": "CloseButton",
     "logRowTemplate": {"name": "LogRow", "sizePx": [700, 80],
                        "children": [{"name": "MessageText", "components": [{"type": "Text"}]}]}}],
   "children": [{"name": "Pages", "children": [
     {"name": "Menu", "sizePx": [750, 1000],
      "components": [{"type": "ScrollRect", "content": "ScrollViews/Pages/Menu/Viewport/Content", "horizontal": false}],
      "children": [{"name": "Viewport", "children": [{"name": "Content"}]}]},
     {"name": "Log", "positionPx": [750, 0], "sizePx": [750, 1000],
      "components": [{"type": "ScrollRect", "content": "ScrollViews/Pages/Log/Viewport/Content", "horizontal": false,
                      "inertia": false}],
      "children": [{"name": "Viewport", "children": [{"name": "Content", "positionPx": [0, 500],
                     "components": [{"type": "VerticalLayoutGroup"}]}]}]}]}]},
  {"name": "BackButton", "components": [{"type": "Button"}]},
  {"name": "CloseButton", "components": [{"type": "Button"}]}]})";

// The usual order is to put entries into host.record, open the dialog, call InitializeLogViewList
// to make the rows and then UpdateLogList to write their texts. Rows and texts are separate steps,
// so a row can exist while still empty.
class MenuTest : public DialogsTest {
 protected:
  MenuController& Open() {
    Load(kMenuDialog);
    auto* controller = Part("ScrollViews")->GetComponent<MenuController>();
    EXPECT_NE(controller, nullptr);
    return *controller;
  }
  // Gives null when the row's object is gone or has no text, but at() throws for a row number past
  // the end, so tests check the list size before they read rows.
  const Text* RowText(const MenuController& menu, std::size_t row) const {
    GameObject* object = menu.logViewList.at(row).Get();
    GameObject* text = object != nullptr ? object->FindPath("MessageText") : nullptr;
    return text != nullptr ? text->GetComponent<Text>() : nullptr;
  }
};

TEST_F(MenuTest, LogRowsTakeTheTextAndTheColourOfTheirType) {
  struct Case {
    int type;
    Color color;
  };
  // Types 1, 4 and 5 have colours of their own, and 0, 2 and 3 stay white. Row i must match case
  // i, since rows follow the order of the log.
  const Case cases[] = {{1, {0.419f, 0.831f, 0.219f, 1.0f}}, {4, {0.945f, 0.513f, 0.388f, 1.0f}},
                        {5, {0.584f, 0.705f, 0.952f, 1.0f}}, {0, Color::White()},
                        {2, Color::White()},                 {3, Color::White()}};
  for (const Case& c : cases) host.record.logDatas.push_back({c.type, "entry of type " + std::to_string(c.type)});
  MenuController& menu = Open();
  menu.InitializeLogViewList();
  menu.UpdateLogList();
  ASSERT_EQ(menu.logViewList.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Text* text = RowText(menu, i);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, host.record.logDatas[i].logText);
    EXPECT_FLOAT_EQ(text->color.r, cases[i].color.r) << "type " << cases[i].type;
    EXPECT_FLOAT_EQ(text->color.g, cases[i].color.g) << "type " << cases[i].type;
    EXPECT_FLOAT_EQ(text->color.b, cases[i].color.b) << "type " << cases[i].type;
  }
}

TEST_F(MenuTest, RowsAreRebuiltFromTheLogAndGrowOneAtATime) {
  host.record.logDatas = {{1, "a"}, {4, "b"}};
  MenuController& menu = Open();
  menu.InitializeLogViewList();
  menu.InitializeLogViewList();  // a second start or continue: no rows left over from the first
  runner.StepFrames(1);
  EXPECT_EQ(menu.logViewList.size(), 2u);
  // The rows are counted in the hierarchy as well as in logViewList, because rows dropped from the
  // list alone would still be drawn. The frame stepped before gives removed objects time to leave.
  EXPECT_EQ(Part("ScrollViews/Pages/Log/Viewport/Content")->childCount(), 2);
  host.record.logDatas.push_back({5, "c"});
  // AddNewLog makes one empty row for the new entry and keeps the two already there; the text
  // arrives with the next UpdateLogList.
  menu.AddNewLog();
  ASSERT_EQ(menu.logViewList.size(), 3u);
  EXPECT_EQ(RowText(menu, 2)->text, "");
  menu.UpdateLogList();
  EXPECT_EQ(RowText(menu, 2)->text, "c");
}

TEST_F(MenuTest, AtMostTheFirstFiftyEntriesAreShown) {
  for (int i = 0; i < 51; ++i) host.record.logDatas.push_back({1, "entry " + std::to_string(i)});
  MenuController& menu = Open();
  menu.InitializeLogViewList();
  menu.UpdateLogList();
  // The limit applies to the texts and not to the rows: 51 entries give 51 rows, but row 50, the
  // fifty-first, is left blank. Counting starts at the oldest entry, so the newest is the one
  // without text.
  ASSERT_EQ(menu.logViewList.size(), 51u);
  EXPECT_EQ(RowText(menu, 0)->text, "entry 0");
  EXPECT_EQ(RowText(menu, 49)->text, "entry 49");
  EXPECT_EQ(RowText(menu, 50)->text, "");
}

TEST_F(MenuTest, TheLogPageSlidesInAndBackReturnsToTheMenu) {
  MenuController& menu = Open();
  EXPECT_TRUE(Shown("ScrollViews/Pages/Menu"));
  EXPECT_FALSE(Shown("ScrollViews/Pages/Log"));
  EXPECT_FALSE(Shown("BackButton"));
  const float menuX = Part("ScrollViews/Pages")->transform().localPosition.x;
  // Local positions are in world units, so the 750 px page width has to be converted before it is
  // compared.
  const float slide = Design::PixelsToUnits(750.0f);

  for (int open = 0; open < 2; ++open) menu.RefreshLogListView();  // the second does not slide again
  EXPECT_TRUE(menu.LogListViewIsActive());
  // A repeated slide would put the pages at menuX - 2 * slide.
  EXPECT_NEAR(Part("ScrollViews/Pages")->transform().localPosition.x, menuX - slide, 1e-5);
  EXPECT_TRUE(Shown("ScrollViews/Pages/Log"));
  EXPECT_FALSE(Shown("ScrollViews/Pages/Menu"));
  EXPECT_TRUE(Shown("BackButton"));

  // Going through the button's click also checks that the controller has connected it. The single
  // sound and single ad refresh below both belong to this press, as opening the log page adds
  // neither.
  Part("BackButton")->GetComponent<Button>()->onClick.Invoke();
  EXPECT_FALSE(menu.LogListViewIsActive());
  EXPECT_NEAR(Part("ScrollViews/Pages")->transform().localPosition.x, menuX, 1e-5);
  EXPECT_TRUE(Shown("ScrollViews/Pages/Menu"));
  EXPECT_FALSE(Shown("BackButton"));
  EXPECT_EQ(host.sounds, std::vector<std::string>{"se_button1"});
  EXPECT_EQ(host.adRefreshes, 1);
  menu.ButtonClickForBack();  // already on the menu page: nothing
  EXPECT_EQ(host.adRefreshes, 1);

  Part("CloseButton")->GetComponent<Button>()->onClick.Invoke();
  EXPECT_EQ(host.menuCloses, 1);
}

TEST_F(MenuTest, TheLogScrollsToItsNewestEntryOnlyWhileItsPageShows) {
  // Thirty rows of 80 px are at least 2400 px high against a 1000 px page, so the list really has
  // room to scroll.
  for (int i = 0; i < 30; ++i) host.record.logDatas.push_back({1, "entry " + std::to_string(i)});
  MenuController& menu = Open();
  menu.InitializeLogViewList();
  runner.StepFrames(2);  // the layout places the rows
  auto* scroll = Part("ScrollViews/Pages/Log")->GetComponent<ScrollRect>();
  // Position 1 is the far end from the newest entry, which lies at 0, so a scroll that took place
  // cannot be missed.
  scroll->SetVerticalNormalizedPosition(1.0f);
  menu.ResetScrollPositionForLogListView();
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4) << "menu page showing: the log stays";
  menu.RefreshLogListView();
  menu.ResetScrollPositionForLogListView();
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4);
}

TEST_F(MenuTest, TheMenuButtonFillsTheLogAndAnOpenLogPageScrollsToItsNewestEntryAfterATenthOfASecond) {
  for (int i = 0; i < 30; ++i) host.record.logDatas.push_back({4, "entry " + std::to_string(i)});
  MenuController& menu = Open();
  menu.InitializeLogViewList();
  menu.RefreshLogListView();  // the log page was left open when the menu closed
  dialog->SetActive(false);
  // The menu button acts on the dialog the host names, so this must be set before the click.
  host.menuDialog = dialog;
  runner.StepFrames(1);
  auto* scroll = Part("ScrollViews/Pages/Log")->GetComponent<ScrollRect>();

  DialogButtons::ButtonClickForMenu();
  EXPECT_TRUE(dialog->activeSelf());
  // No UpdateLogList call comes before this, so the text was written by the button's own handler.
  EXPECT_EQ(RowText(menu, 29)->text, "entry 29");
  EXPECT_EQ(host.sounds, std::vector<std::string>{"se_bt_menu"});
  EXPECT_EQ(host.autoSaves, 1);
  EXPECT_EQ(host.adRefreshes, 1);
  runner.StepFrames(1);
  // The list is moved away from the newest entry after the click, so reaching 0 later can only
  // come from the delayed scroll. One frame plus 0.05 s is still short of 0.1 s; another 0.1 s
  // goes past it.
  scroll->SetVerticalNormalizedPosition(1.0f);
  runner.StepSeconds(0.05f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4) << "not before 0.1 s";
  runner.StepSeconds(0.1f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4);

  DialogButtons::ButtonClickForMenu();  // already showing: only the sound and the save
  EXPECT_EQ(host.adRefreshes, 1);
  EXPECT_EQ(host.autoSaves, 2);
}

TEST_F(MenuTest, TheHintButtonShowsAHiddenHintDialogOnce) {
  GameObject* hint = GameObject::Create("HintDialog");
  hint->SetActive(false);
  host.hintDialog = hint;
  // Both presses play the sound and save, but only the first finds the dialog hidden, so the ad is
  // refreshed once.
  for (int press = 0; press < 2; ++press) DialogButtons::ButtonClickForHint();
  EXPECT_TRUE(hint->activeSelf());
  EXPECT_EQ(host.sounds, (std::vector<std::string>{"se_bt_menu", "se_bt_menu"}));
  EXPECT_EQ(host.autoSaves, 2);
  EXPECT_EQ(host.adRefreshes, 1);
}

}  // namespace
}  // namespace velmora::testing
