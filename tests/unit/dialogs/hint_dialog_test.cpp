// The hint and answer dialog: rows and their lock pictures, unlocking through a rewarded video (reward earned,
// then closed) with the save written at once, the order the networks are tried in, and the detail page.

#include <cmath>
#include <memory>

#include "dialogs_fixture.h"
#include "persistence/save_file.h"
#include "persistence/save_processor.h"
#include "platform/file_system.h"
#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/math.h"
#include "platform/scroll_rect.h"
#include "platform/sprite.h"
#include "screens/dialog_buttons.h"
#include "screens/select_hint_button.h"
#include "screens/select_hint_controller.h"
#include "services/house_ad_network.h"

namespace velmora::testing {
namespace {

// Detail lies 750 px to the right of List, exactly the list's width, so moving Pages left by 750
// px swaps one for the other. In a row each lock picture sits 120 px left of its button: -20
// against 100 for the hint, 130 against 250 for the answer.
constexpr const char* kHintDialog = R"({"name": "HintDialog", "components": [{"type": "Canvas", "sortOrder": 3}],
 "children": [
  {"name": "ScrollArea", "components": [{"type": "SelectHintController", "parentView": "ScrollArea/Pages",
     "listParentView": "ScrollArea/Pages/List", "detailParentView": "ScrollArea/Pages/Detail",
     "messageDialog2": "Question", "backButton": "BackButton", "unlockOkButton": "Question/Container/Ok",
     "unlockCancelButton": "Question/Container/Cancel", "closeButton": "CloseButton",
     "rowTemplate": {"name": "Row", "sizePx": [700, 120], "children": [
        {"name": "TitleText", "components": [{"type": "Text"}]},
        {"name": "SolvedMark", "active": false},
        {"name": "HintButton", "positionPx": [100, 0], "components": [{"type": "Button"}]},
        {"name": "HintLockImage", "positionPx": [-20, 0]},
        {"name": "AnswerButton", "positionPx": [250, 0], "components": [{"type": "Button"}]},
        {"name": "AnswerLockImage", "positionPx": [130, 0]}]}}],
   "children": [{"name": "Pages", "children": [
     {"name": "List", "sizePx": [750, 1000],
      "components": [{"type": "ScrollRect", "content": "ScrollArea/Pages/List/Viewport/Content", "horizontal": false}],
      "children": [{"name": "Viewport", "children": [{"name": "Content",
        "components": [{"type": "VerticalLayoutGroup", "spacingPx": 10}]}]}]},
     {"name": "Detail", "positionPx": [750, 0], "sizePx": [750, 1000],
      "components": [{"type": "ScrollRect", "content": "ScrollArea/Pages/Detail/Viewport/Content", "horizontal": false}],
      "children": [{"name": "Viewport", "children": [{"name": "Content", "children": [
        {"name": "Text", "components": [{"type": "Text"}]}]}]}]}]}]},
  {"name": "Question", "children": [{"name": "Container", "children": [
     {"name": "MessageBlock", "children": [{"name": "Message", "components": [{"type": "Text"}]}]},
     {"name": "Ok", "components": [{"type": "Button"}]}, {"name": "Cancel", "components": [{"type": "Button"}]}]}]},
  {"name": "BackButton", "components": [{"type": "Button"}]},
  {"name": "CloseButton", "components": [{"type": "Button"}]}]})";

// An empty Japanese text empties the English one too, so a record lacks a hint or an answer in
// both languages at once. Hint("hint002", "", "答え2") has no hint at all and "Answer of hint002" in
// English. The unlock flags keep their defaults.
HintItem Hint(std::string id, std::string hintJP, std::string answerJP) {
  HintItem item;
  item.hintId = id;
  item.hintTitleJP = "タイトル " + id;
  item.hintTitleEN = "Title " + id;
  item.hintDescriptionJP = hintJP;
  item.hintDescriptionEN = hintJP.empty() ? "" : "Hint of " + id;
  item.hintAnswerDescriptionJP = answerJP;
  item.hintAnswerDescriptionEN = answerJP.empty() ? "" : "Answer of " + id;
  return item;
}

// Invokes the handler directly, with no pointer and no hit test, so it also reaches a button
// scrolled out of view. A failed ASSERT leaves this helper but not the test that called it.
void Click(GameObject* object) {
  ASSERT_NE(object, nullptr);
  Button* button = object->GetComponent<Button>();
  ASSERT_NE(button, nullptr) << object->path();
  button->onClick.Invoke();
}

// A rewarded advert whose readiness the test sets; it counts its shows and loads.
class StubRewarded : public RewardedAd {
 public:
  // Readiness is fixed here and Load does not change it. Show fires no events either, so a test
  // that needs a reward or a close calls the events itself.
  explicit StubRewarded(bool ready) : ready_(ready) {}
  void Load() override { ++loads; }
  bool IsLoaded() const override { return ready_; }
  void Show() override { ++shows; }
  int loads = 0;
  int shows = 0;

 private:
  bool ready_;
};

class HintDialogTest : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    // One row of each shape: row 0 has hint and answer, row 1 an answer alone, row 2 a hint alone.
    // Tests pick their row by this order.
    host.record.hintDatas = {Hint("hint001", "ヒント1", "答え1"), Hint("hint002", "", "答え2"),
                             Hint("hint003", "ヒント3", "")};
  }

  // Loads the dialog; the networks are set before its Start, as the scene wiring does.
  SelectHintController& Open(std::array<SelectHintController::RewardedFactory, 3> factories = {}) {
    Load(kHintDialog);
    auto* controller = Part("ScrollArea")->GetComponent<SelectHintController>();
    EXPECT_NE(controller, nullptr);
    controller->rewardedFactories = std::move(factories);
    runner.StepFrames(1);
    // Called by hand after the first frame, so hintButtonList is filled from the current records
    // when Open returns.
    controller->createSelectHintButtons();
    return *controller;
  }
  std::string RowPath(int index) const {
    return "ScrollArea/Pages/List/Viewport/Content/" + std::to_string(index);
  }
  // Goes through the controller's own list, so it checks the rows the controller works with. An
  // index past the end throws from at().
  GameObject* RowPart(const SelectHintController& controller, int index, const std::string& part) {
    GameObject* row = controller.hintButtonList.at(static_cast<std::size_t>(index)).Get();
    GameObject* found = row != nullptr ? row->FindPath(part) : nullptr;
    EXPECT_NE(found, nullptr) << part;
    return found;
  }

  // Each call creates a new AdCanvas outside the dialog. A test that loops has to destroy it along
  // with the dialog.
  std::unique_ptr<HouseAdNetwork> HouseNetwork() {
    GameObject* canvas = GameObject::Create("AdCanvas");
    canvas->AddComponent<Canvas>()->sortOrder = 10;
    return std::make_unique<HouseAdNetwork>(Ref<GameObject>(canvas), kRewardedSeconds,
                                            [](std::string_view name) -> std::shared_ptr<const Sprite> {
                                              // The length is given because the literal contains
                                              // zero bytes; without it the string would end at the
                                              // first of them.
                                              std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x40\0\0\0\x40", 24);
                                              return MakeSprite(std::string(name), png);
                                            });
  }

  // Length of the advert in seconds. Tests wait 0.3 s longer for the reward, 2.3 s in all, or
  // close after 0.5 s to miss it.
  static constexpr int kRewardedSeconds = 2;
};

TEST_F(HintDialogTest, RowsShowTheirTitlesButtonsAndLockPictures) {
  struct Case {
    const char* name;
    HintItem record;
    const char* language;
    const char* title;
    bool hint, hintLock, answer, answerLock;
  };
  // Just the answer is unlocked, so this case also shows that the hint's lock picture does not go
  // with it.
  HintItem unlocked = Hint("hint004", "ヒント", "答え");
  unlocked.unlockAnswer = true;
  // An empty English title falls back to the Japanese one. The detail text has no such fallback,
  // as a later test shows.
  HintItem noEnglishTitle = Hint("hint005", "ヒント", "答え");
  noEnglishTitle.hintTitleEN.clear();
  const Case cases[] = {
      {"both locked", Hint("hint001", "ヒント", "答え"), "English", "Title hint001", true, true, true, true},
      {"Japanese title", Hint("hint001", "ヒント", "答え"), "Japanese", "タイトル hint001", true, true, true, true},
      {"answer unlocked", unlocked, "English", "Title hint004", true, true, true, false},
      {"no hint", Hint("hint002", "", "答え"), "English", "Title hint002", false, false, true, true},
      {"no answer", Hint("hint003", "ヒント", ""), "English", "Title hint003", true, true, false, false},
      {"empty English title", noEnglishTitle, "English", "タイトル hint005", true, true, true, true},
  };
  // Each case opens a dialog of its own over a table with one record, so row 0 is the row under
  // test.
  for (const Case& c : cases) {
    language = c.language;
    host.record.hintDatas = {c.record};
    SelectHintController& controller = Open();
    ASSERT_EQ(controller.hintButtonList.size(), 1u) << c.name;
    GameObject* row = controller.hintButtonList[0].Get();
    ASSERT_NE(row, nullptr) << c.name;
    EXPECT_EQ(row->FindPath("TitleText")->GetComponent<Text>()->text, c.title) << c.name;
    EXPECT_EQ(row->FindPath("HintButton")->activeSelf(), c.hint) << c.name;
    EXPECT_EQ(row->FindPath("HintLockImage")->activeSelf(), c.hintLock) << c.name;
    EXPECT_EQ(row->FindPath("AnswerButton")->activeSelf(), c.answer) << c.name;
    EXPECT_EQ(row->FindPath("AnswerLockImage")->activeSelf(), c.answerLock) << c.name;
    GameObject::Destroy(dialog);
    // Lets the removal take effect before the next case loads a dialog with the same names.
    runner.StepFrames(1);
  }
}

TEST_F(HintDialogTest, AnAnswerWithoutAHintTakesTheHintButtonsPlace) {
  SelectHintController& controller = Open();
  // Both parts of the answer-only row move 250 px to the left: the button from 250 to 0, the lock
  // picture from 130 to -120. The picture so keeps its distance of 120 px from the button.
  EXPECT_FLOAT_EQ(RowPart(controller, 1, "AnswerButton")->transform().localPosition.x, 0.0f);
  EXPECT_FLOAT_EQ(RowPart(controller, 1, "AnswerLockImage")->transform().localPosition.x,
                  Design::PixelsToUnits(-120.0f));
  // A row with both keeps the template's places.
  EXPECT_FLOAT_EQ(RowPart(controller, 0, "AnswerButton")->transform().localPosition.x, Design::PixelsToUnits(250.0f));
}

TEST_F(HintDialogTest, BuildingTheRowsAgainReplacesThemInsteadOfDoublingTheList) {
  SelectHintController& controller = Open();
  controller.createSelectHintButtons();
  // The replaced rows leave the content object within this frame. Counting the children before it
  // could still include them.
  runner.StepFrames(1);
  EXPECT_EQ(controller.hintButtonList.size(), 3u);
  EXPECT_EQ(Part("ScrollArea/Pages/List/Viewport/Content")->childCount(), 3);
}

// The whole road with the house network: ask, watch (or close early), and what the save then holds.
TEST_F(HintDialogTest, OnlyARewardEarnedAndThenClosedUnlocksAndSavesAtOnce) {
  struct Case {
    const char* name;
    int row;
    bool answer;
    // Compared with kRewardedSeconds: 2.3 s earns the reward, 0.5 s does not.
    float watchSeconds;
    bool unlocked;
    bool writeFails = false;  // the save folder refuses the write of the unlock
  };
  const Case cases[] = {
      {"hint watched to the end", 0, false, kRewardedSeconds + 0.3f, true},
      {"answer watched to the end", 0, true, kRewardedSeconds + 0.3f, true},
      {"hint closed early", 0, false, 0.5f, false},
      {"answer of an answer-only row", 1, true, kRewardedSeconds + 0.3f, true},
      {"hint watched, its save fails", 0, false, kRewardedSeconds + 0.3f, true, true},
      {"answer watched, its save fails", 1, true, kRewardedSeconds + 0.3f, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Assigns into the same object, so the pointer given to DialogHost::Override in SetUp stays
    // good. The assignment also clears saveFile, which therefore has to be set again.
    host = RecordingHost{};
    host.saveFile = folder / "SBRIMVALE005.json";
    // Without this the file of an earlier case would remain, and the check that a failed write
    // leaves no file would fail for the wrong reason.
    std::filesystem::remove(host.saveFile);
    host.record.hintDatas = {Hint("hint001", "ヒント1", "答え1"), Hint("hint002", "", "答え2")};
    // The factory below holds this variable by reference, so it has to outlive the dialog, which
    // is destroyed at the end of the loop body.
    auto network = HouseNetwork();
    SelectHintController& controller =
        Open({[&network] { return network->CreateRewarded("house-unit"); }, nullptr, nullptr});
    // The advert is loaded when the dialog starts, before anyone asks for it. If it were not
    // ready, Ok would end in the message that no video can be loaded.
    ASSERT_TRUE(controller.rewardedAdvert(0) != nullptr && controller.rewardedAdvert(0)->IsLoaded());

    Click(RowPart(controller, c.row, c.answer ? "AnswerButton" : "HintButton"));
    EXPECT_TRUE(Shown("Question"));
    EXPECT_EQ(TextOf("Question/Container/MessageBlock/Message"),
              c.answer ? "Would you like to watch videos and unlock answer？"
                       : "Would you like to watch videos and unlock hint？");
    Click(Part("Question/Container/Ok"));
    EXPECT_FALSE(Shown("Question"));
    runner.StepFrames(1);
    ASSERT_NE(GameObject::Find("AdCanvas/HouseAds/HouseRewarded"), nullptr);
    runner.StepSeconds(c.watchSeconds);
    // Set just before the tap because the unlock is written when the advert closes, not when the
    // reward is earned. It makes the rename step of the write fail.
    if (c.writeFails) FileSystem::InjectWriteFault(FileSystem::WriteFault::Rename);
    ASSERT_TRUE(runner.TapObject("AdCanvas/HouseAds/HouseRewarded/CloseButton"));
    runner.StepFrames(2);
    // Cleared at once, since the later SaveProcess and the following cases need writes that work.
    FileSystem::InjectWriteFault(FileSystem::WriteFault::None);

    // Refers to the host's record, not to a copy, so it shows the state after the unlock.
    const HintItem& record = host.record.hintDatas[static_cast<std::size_t>(c.row)];
    EXPECT_EQ(c.answer ? record.unlockAnswer : record.unlockHint, c.unlocked);
    EXPECT_FALSE(c.answer ? record.unlockHint : record.unlockAnswer) << "the other button stays locked";
    const std::string lock = c.answer ? "AnswerLockImage" : "HintLockImage";
    // The picture follows the record and not the file: after a failed write the row is still shown
    // as unlocked.
    EXPECT_EQ(RowPart(controller, c.row, lock)->activeSelf(), !c.unlocked);
    if (c.writeFails) {
      // Never told as a success; the unlock holds in the record and the next save writes it.
      EXPECT_EQ(host.saves, 1);
      EXPECT_FALSE(std::filesystem::exists(host.saveFile));
      // The text differs from the success message, and the comparison with the whole list proves
      // that the success message was not sent as well.
      EXPECT_EQ(host.messages, std::vector<std::string>{SelectHintController::UnlockedNotSavedText(c.answer)});
      EXPECT_NE(host.messages[0].find("could not be saved"), std::string::npos);
      // An ordinary save after the failure must carry the unlock, because the flag stayed in the
      // record.
      ASSERT_TRUE(SaveProcessor::SaveProcess(&host.record, false, host.saveFile));
      const SaveData saved = SaveFile::Load(host.saveFile);
      ASSERT_EQ(saved.hintDatas.size(), 2u);
      EXPECT_EQ(saved.hintDatas[static_cast<std::size_t>(c.row)], record);
    } else if (c.unlocked) {
      EXPECT_EQ(host.saves, 1);
      const SaveData saved = SaveFile::Load(host.saveFile);
      ASSERT_EQ(saved.hintDatas.size(), 2u);
      // Compares the whole item, so a save that kept the flag but lost a text would fail too.
      EXPECT_EQ(saved.hintDatas[static_cast<std::size_t>(c.row)], record);
      EXPECT_EQ(host.messages,
                std::vector<std::string>{c.answer ? "New answer has been unlocked!" : "New hint has been unlocked!"});
    } else {
      EXPECT_EQ(host.saves, 0);
      EXPECT_TRUE(host.messages.empty());
    }
    // The network is made ready again for the next question.
    ASSERT_NE(controller.rewardedAdvert(0), nullptr);
    EXPECT_TRUE(controller.rewardedAdvert(0)->IsLoaded());
    GameObject::Destroy(dialog);
    // The canvas is not part of the dialog and has to go separately. Otherwise the next case's
    // path through AdCanvas could find the old advert.
    GameObject::Destroy(GameObject::Find("AdCanvas"));
    runner.StepFrames(1);
  }
}

TEST_F(HintDialogTest, NetworksAreTriedInOrderAndNoneReadySaysSo) {
  struct Case {
    const char* name;
    std::array<bool, 3> ready;
    // Index into ready of the one advert that may be shown. With {false, true, true} it is 1: the
    // first ready network wins and the third is left alone.
    int shown;  // -1: none
    const char* language;
    const char* message;
  };
  const Case cases[] = {
      {"all ready", {true, true, true}, 0, "English", nullptr},
      {"first not ready", {false, true, true}, 1, "English", nullptr},
      {"only the third", {false, false, true}, 2, "English", nullptr},
      {"none ready", {false, false, false}, -1, "English",
       "You can not load video ads.Please leave a while and try again."},
      {"none ready in Japanese", {false, false, false}, -1, "Japanese",
       "動画広告の読み込みができません。時間を空けて再度お試しください"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    language = c.language;
    // All cases share one host, so messages of the case before would spoil the comparison at the
    // end.
    host.messages.clear();
    std::array<SelectHintController::RewardedFactory, 3> factories;
    for (std::size_t i = 0; i < 3; ++i)
      factories[i] = [ready = c.ready[i]] { return std::make_unique<StubRewarded>(ready); };
    SelectHintController& controller = Open(std::move(factories));
    // Puts the question and answers it through the controller, without the row button, because the
    // choice of network is made on Ok.
    controller.DisplayMessageForUnlockHint(host.record.hintDatas[0], 0);
    controller.ButtonClickForUnlockOk();
    for (std::size_t i = 0; i < 3; ++i) {
      auto* advert = dynamic_cast<StubRewarded*>(controller.rewardedAdvert(i));
      ASSERT_NE(advert, nullptr);
      // Every network is loaded once up front, whether or not it ends up being shown.
      EXPECT_EQ(advert->loads, 1);
      EXPECT_EQ(advert->shows, static_cast<int>(i) == c.shown ? 1 : 0) << "network " << i;
    }
    // A case without a message expects an empty list, so a shown advert must not come with an
    // error text.
    EXPECT_EQ(host.messages, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    GameObject::Destroy(dialog);
    runner.StepFrames(1);
  }
}

TEST_F(HintDialogTest, AfterACloseTheThirdNetworkGetsANewAdvertAndTheOthersReload) {
  std::array<SelectHintController::RewardedFactory, 3> factories;
  for (auto& factory : factories) factory = [] { return std::make_unique<StubRewarded>(true); };
  SelectHintController& controller = Open(std::move(factories));
  // Sets what a reward will unlock: the answer of row 0. The question is put once and serves all
  // three rounds below.
  controller.DisplayMessageForUnlockAnswer(host.record.hintDatas[0], 0);
  for (std::size_t i = 0; i < 3; ++i) {
    RewardedAd* before = controller.rewardedAdvert(i);
    // The stub never fires events, so the test plays the network's part: first the reward, then
    // the close, which is the order an unlock needs.
    before->events.onRewardEarned(AdReward{"coins", 1.0});
    before->events.onClosed();
    runner.StepFrames(1);
    RewardedAd* after = controller.rewardedAdvert(i);
    // The first two networks keep their object and load again, which makes 2 loads with the one at
    // the start. The third is replaced by a new object that has been loaded once. After the frame,
    // before serves for this comparison alone.
    EXPECT_EQ(after != before, i == 2) << "network " << i;
    EXPECT_EQ(dynamic_cast<StubRewarded*>(after)->loads, i == 2 ? 1 : 2) << "network " << i;
  }
  // Each reward unlocked once; a close without a new reward unlocks nothing more.
  EXPECT_TRUE(host.record.hintDatas[0].unlockAnswer);
  EXPECT_FALSE(host.record.hintDatas[0].unlockHint);
  // One save for each pair of reward and close, even though the answer was already unlocked after
  // the first.
  EXPECT_EQ(host.saves, 3);
  const int saves = host.saves;
  // The earlier reward was used up by its own close, so this close finds none and the count stays
  // at 3.
  controller.rewardedAdvert(0)->events.onClosed();
  EXPECT_EQ(host.saves, saves);
}

TEST_F(HintDialogTest, CancelClosesTheQuestionAndChangesNothing) {
  SelectHintController& controller = Open({[] { return std::make_unique<StubRewarded>(true); }, nullptr, nullptr});
  Click(RowPart(controller, 0, "HintButton"));
  ASSERT_TRUE(Shown("Question"));
  Click(Part("Question/Container/Cancel"));
  EXPECT_FALSE(Shown("Question"));
  // Cancel must not start the advert, although one is loaded and ready.
  EXPECT_EQ(dynamic_cast<StubRewarded*>(controller.rewardedAdvert(0))->shows, 0);
  EXPECT_FALSE(host.record.hintDatas[0].unlockHint);
  // One sound for the row button and one for Cancel.
  EXPECT_EQ(host.sounds, (std::vector<std::string>{"se_button1", "se_button1"}));
}

TEST_F(HintDialogTest, AnUnlockedButtonSlidesOverToItsTextAndBackReturns) {
  host.record.hintDatas[0].unlockHint = true;
  // In a raw string the \n is two characters, a backslash and an n. The detail page has to turn
  // them into a real line break, which is what the check after the click expects.
  host.record.hintDatas[0].hintDescriptionEN = R"(First line\nSecond line)";
  // A second unlocked row, for the attempt to change the page while it is already showing.
  host.record.hintDatas[2].unlockHint = true;
  SelectHintController& controller = Open();
  // Taken before the click, so the checks measure the movement and not a fixed place.
  const float listX = Part("ScrollArea/Pages")->transform().localPosition.x;
  const float slide = Design::PixelsToUnits(750.0f);

  // The hint is unlocked, so the click opens the text straight away instead of asking the
  // question.
  Click(RowPart(controller, 0, "HintButton"));
  EXPECT_EQ(TextOf("ScrollArea/Pages/Detail/Viewport/Content/Text"), "First line\nSecond line");
  EXPECT_NEAR(Part("ScrollArea/Pages")->transform().localPosition.x, listX - slide, 1e-5);
  EXPECT_TRUE(Shown("ScrollArea/Pages/Detail"));
  // After the slide the list is switched off as well, not just moved out of view.
  EXPECT_FALSE(Shown("ScrollArea/Pages/List"));
  EXPECT_TRUE(Shown("BackButton"));
  EXPECT_TRUE(controller.detailActive);

  // Another row while the page shows: the text and the slide stay.
  controller.RefreshDetailView(host.record.hintDatas[2], false);
  EXPECT_EQ(TextOf("ScrollArea/Pages/Detail/Viewport/Content/Text"), "First line\nSecond line");
  EXPECT_NEAR(Part("ScrollArea/Pages")->transform().localPosition.x, listX - slide, 1e-5);

  Click(Part("BackButton"));
  EXPECT_NEAR(Part("ScrollArea/Pages")->transform().localPosition.x, listX, 1e-5);
  EXPECT_TRUE(Shown("ScrollArea/Pages/List"));
  EXPECT_FALSE(Shown("ScrollArea/Pages/Detail"));
  EXPECT_FALSE(Shown("BackButton"));
  controller.ButtonClickForBack();  // already on the list: no second slide
  EXPECT_NEAR(Part("ScrollArea/Pages")->transform().localPosition.x, listX, 1e-5);
}

TEST_F(HintDialogTest, TheDetailTextFollowsTheDeviceLanguageWithoutFallback) {
  // Each entry holds the language, the expected text and the part asked for. The English answer is
  // emptied below, so the second entry must give an empty page and not the Japanese "答え1".
  const char* cases[][3] = {{"Japanese", "答え1", "answer"}, {"English", "", "answer"}, {"English", "Hint of hint001", "hint"}};
  for (const auto& c : cases) {
    language = c[0];
    host.record.hintDatas[0].hintAnswerDescriptionEN.clear();
    SelectHintController& controller = Open();
    // The record is still locked here and its text appears all the same: the lock is checked on
    // the way through the row button, not in this call.
    controller.RefreshDetailView(host.record.hintDatas[0], std::string(c[2]) == "answer");
    EXPECT_EQ(TextOf("ScrollArea/Pages/Detail/Viewport/Content/Text"), c[1]) << c[0] << " " << c[2];
    GameObject::Destroy(dialog);
    runner.StepFrames(1);
  }
}

TEST_F(HintDialogTest, ANewGameLocksEveryRowAgain) {
  // Sets both flags on every record, including those that have no hint or no answer to unlock.
  for (HintItem& item : host.record.hintDatas) item.unlockHint = item.unlockAnswer = true;
  SelectHintController& controller = Open();
  controller.ResetUnlockDataForParentList();
  for (std::size_t i = 0; i < host.record.hintDatas.size(); ++i) {
    const HintItem& item = host.record.hintDatas[i];
    EXPECT_FALSE(item.unlockHint || item.unlockAnswer) << item.hintId;
    const int row = static_cast<int>(i);
    // A lock picture comes back only where there is something to lock: row 1 has no hint and row 2
    // no answer, so those pictures stay hidden.
    EXPECT_EQ(RowPart(controller, row, "HintLockImage")->activeSelf(), !item.hintDescriptionJP.empty()) << item.hintId;
    EXPECT_EQ(RowPart(controller, row, "AnswerLockImage")->activeSelf(), !item.hintAnswerDescriptionJP.empty())
        << item.hintId;
  }
}

// The fixture's rows are hint001 (the fetter), hint002 (the shelf and the corridor, ending with Barcode Tag E)
// and hint003 (the power box and the elevator).
TEST_F(HintDialogTest, SolvedTopicsAreMarkedWhenTheDialogOpensAndTheRowsStayAsTheyAre) {
  // The game's state on one side, the expected mark of each of the three rows on the other.
  struct Case {
    const char* state;
    std::set<std::string> flags, held;
    std::vector<bool> marked;
  };
  // Row 0 follows ke002 and row 2 follows ke007. Row 1 is solved by holding item013 or by the flag
  // ke008E, so its mark stays when the item is used up.
  const std::vector<Case> cases = {
      {"a new game", {}, {}, {false, false, false}},
      {"the fetter off", {"ke002"}, {}, {true, false, false}},
      {"Tag E in the bag, not yet read", {"ke002"}, {"item013"}, {true, true, false}},
      {"Tag E read (used up)", {"ke002", "ke008E"}, {}, {true, true, false}},
      {"the elevator called", {"ke002", "ke008E", "ke007"}, {}, {true, true, true}},
  };
  SelectHintController& controller = Open();
  // ButtonClickForHint takes the dialog to open from the host, so the host must know it first.
  host.hintDialog = dialog;  // the loaded dialog
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    // Hidden first, so that each case goes through a real opening, which is when the marks are
    // worked out from flags and items. The rows themselves are not built again.
    dialog->SetActive(false);
    host.flags = c.flags;
    host.held = c.held;
    DialogButtons::ButtonClickForHint();
    ASSERT_TRUE(dialog->activeSelf());
    for (int row = 0; row < 3; ++row) {
      EXPECT_EQ(RowPart(controller, row, "SolvedMark")->activeSelf(), c.marked[static_cast<std::size_t>(row)])
          << "row " << row;
      EXPECT_EQ(RowPart(controller, row, "TitleText")->GetComponent<Text>()->text,
                "Title hint00" + std::to_string(row + 1));
    }
    EXPECT_EQ(controller.hintButtonList.size(), 3u) << "every row is listed, solved or not";
  }
}

TEST_F(HintDialogTest, AnUnlockKeepsTheListWhereThePlayerScrolledIt) {
  // Adds nine records, hint014 to hint022, for twelve rows. At 120 px each with 10 px between them
  // they take 1550 px against a list height of 1000 px, so there is something to scroll.
  for (int i = 4; i <= 12; ++i) host.record.hintDatas.push_back(Hint("hint0" + std::to_string(10 + i), "ヒント", "答え"));
  auto network = HouseNetwork();
  SelectHintController& controller =
      Open({[&network] { return network->CreateRewarded("house-unit"); }, nullptr, nullptr});
  runner.StepFrames(1);
  auto* list = Part("ScrollArea/Pages/List")->GetComponent<ScrollRect>();
  list->SetContentOffset({0.0f, 2.5f});
  // Read back instead of assuming 2.5, because the list may limit the offset it is given. The next
  // check makes sure that it really moved.
  const float scrolled = list->contentOffset().y;
  ASSERT_GT(scrolled, 0.0f);
  Click(RowPart(controller, 6, "HintButton"));
  Click(Part("Question/Container/Ok"));
  runner.StepFrames(1);
  runner.StepSeconds(kRewardedSeconds + 0.3f);
  ASSERT_TRUE(runner.TapObject("AdCanvas/HouseAds/HouseRewarded/CloseButton"));
  runner.StepFrames(2);
  ASSERT_TRUE(host.record.hintDatas[6].unlockHint);
  // Unlocking refreshes the row's lock picture, and this must not send the list back to the top.
  EXPECT_FLOAT_EQ(list->contentOffset().y, scrolled);
}

TEST_F(HintDialogTest, AnUnlockWhoseRecordLeftTheListChangesNothing) {
  SelectHintController& controller = Open();
  controller.DisplayMessageForUnlockHint(host.record.hintDatas[2], 2);
  // The question remembers row 2, but now row 0 is the only one left, so the index points past the
  // end of the table.
  host.record.hintDatas.resize(1);  // a new game with a shorter table came in between
  LogCapture log;
  // Called directly, in place of a reward and a close. It has to notice the lost record, log it
  // and return without a save or a message.
  controller.UnlockHint();
  EXPECT_EQ(host.saves, 0);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_TRUE(log.Contains("no longer in the list"));
}

}  // namespace
}  // namespace velmora::testing
