/*
 * Runs the hint dialog: it builds a row for each hint record, asks before unlocking, shows a
 * rewarded video and opens the unlocked text on a second page. A click on a locked row arrives
 * through SelectHintButton and stores the pending choice in selectedHintItem, selectedIndex and
 * answerFlag. The OK button then starts a video, the reward sets movieAdRewarded, and only the
 * closing of the advert marks the record and saves it. Row i of hintButtonList stands for record i
 * of the host's hint list, and much of the code relies on that match. Adverts exist only after
 * Start, and rows only after createSelectHintButtons.
 */
#include "screens/select_hint_controller.h"

#include "data/game_language.h"
#include "platform/button.h"
#include "platform/delay.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/template_loader.h"
#include "platform/text.h"
#include "services/house_ad_network.h"
#include "services/settings.h"
#include "screens/dialog_host.h"
#include "screens/dialog_objects.h"
#include "screens/hint_topics.h"
#include "screens/select_hint_button.h"

namespace velmora {
namespace {

using DialogObjects::FindDescendant;
using DialogObjects::SetShown;

// Used for log lines only. The index is the network's slot number, which is also the order in
// which OnShowAd tries them.
constexpr std::array<std::string_view, SelectHintController::kNetworkCount> kNetworkNames = {"first", "second",
                                                                                             "third"};

// An object that is not set, or has no Button, is skipped silently, so a scene may leave out a
// button. The listener is added to those already there: binding the same button twice would run
// the action twice.
void BindClick(const Ref<GameObject>& object, std::function<void()> action) {
  GameObject* target = object.Get();
  if (Button* button = target != nullptr ? target->GetComponent<Button>() : nullptr)
    button->onClick.AddListener(std::move(action));
}

void BindClick(GameObject* object, std::function<void()> action) {
  if (Button* button = object != nullptr ? object->GetComponent<Button>() : nullptr)
    button->onClick.AddListener(std::move(action));
}

void SetLocalX(GameObject* object, float pixels) {
  if (object != nullptr) object->transform().localPosition.x = Design::PixelsToUnits(pixels);
}

}  // namespace

// Defined here, where HouseAdNetwork is a complete type, because destroying the network owned by a
// unique_ptr needs its full definition.
SelectHintController::SelectHintController() = default;
SelectHintController::~SelectHintController() = default;

std::string SelectHintController::QuestionText(bool answer) {
  if (GameLanguage::IsJapanese())
    return answer ? "動画を視聴して\n答えを解放しますか？" : "動画を視聴して\nヒントを解放しますか？";
  return answer ? "Would you like to watch videos and unlock answer？"
                : "Would you like to watch videos and unlock hint？";
}

std::string SelectHintController::UnlockedText(bool answer) {
  if (GameLanguage::IsJapanese()) return answer ? "答えを解放しました！" : "ヒントを解放しました！";
  return answer ? "New answer has been unlocked!" : "New hint has been unlocked!";
}

// Used when SaveUnlockedHint reports failure. The mark is already set on the record in memory by
// then, so the row is open even though the write failed.
std::string SelectHintController::UnlockedNotSavedText(bool answer) {
  if (GameLanguage::IsJapanese()) {
    return answer ? "答えを解放しましたが、\n保存できませんでした。\n次のセーブで\n再び保存を試みます。"
                  : "ヒントを解放しましたが、\n保存できませんでした。\n次のセーブで\n再び保存を試みます。";
  }
  return answer ? "The answer is unlocked,\nbut it could not be saved.\nThe game tries again\nat the next save."
                : "The hint is unlocked,\nbut it could not be saved.\nThe game tries again\nat the next save.";
}

std::string SelectHintController::NoAdvertText() {
  return GameLanguage::IsJapanese() ? "動画広告の読み込みができません。時間を空けて再度お試しください"
                                    : "You can not load video ads.Please leave a while and try again.";
}

// Turns the two characters backslash and n into one line feed: the four characters a, \, n, b come
// out as three. A backslash at the very end, or before another character, is copied unchanged. Of
// two backslashes followed by n, the first is copied and the second forms the line feed.
std::string SelectHintController::ReplaceEscapedLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      // Steps over the n; the loop's own increment has only passed the backslash.
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

void SelectHintController::Awake() {
  SetShown(messageDialog, false);
  SetShown(messageDialog2, false);
  SetShown(backButton, false);
  OpenListParentView();
  BindClick(unlockOkButton, [this] { ButtonClickForUnlockOk(); });
  BindClick(unlockCancelButton, [this] { ButtonClickForUnlockCancel(); });
  BindClick(backButton, [this] { ButtonClickForBack(); });
  BindClick(closeButton, [this] { ButtonClickForClose(); });
}

// The factories are copied into the slots here, so rewardedFactories must be filled before Start;
// a later change has no effect on the slots.
void SelectHintController::Start() { PrepareNetworks(); }

// The adverts go before ownNetwork_, the network that may have made them. Clearing create also
// makes MakeReady return at once, so no new advert can be made from a slot afterwards.
void SelectHintController::OnDestroy() {
  for (Network& network : networks_) {
    network.advert.reset();
    network.create = nullptr;
  }
  ownNetwork_.reset();
}

// ---- rows ----

void SelectHintController::createSelectHintButtons() {
  GameObject* list = listParentView.Get();
  GameObject* content = list != nullptr ? list->FindPath(kListContentPath) : nullptr;
  std::vector<HintItem>* hints = DialogHost::Current().HintList();
  // Leaves before the old rows are touched, so a failed call keeps the rows already made.
  if (content == nullptr || hints == nullptr) {
    Debug::LogWarning("SelectHintController: no list content or no hint list; no rows made");
    return;
  }
  // Rows are made once; a second call replaces them rather than doubling the list.
  for (const Ref<GameObject>& row : hintButtonList)
    if (GameObject* object = row.Get()) GameObject::Destroy(object);
  hintButtonList.clear();
  for (std::size_t i = 0; i < hints->size(); ++i) BuildRow((*hints)[i], static_cast<int>(i), *content);
  RefreshSolvedMarks();
}

void SelectHintController::RefreshSolvedMarks() {
  DialogHost& host = DialogHost::Current();
  // Both queries hold the host by reference, so they must not be kept beyond this call.
  const GameFlagQuery flag = [&host](const std::string& key) { return host.GameFlag(key); };
  const GameFlagQuery holds = [&host](const std::string& item) { return host.HoldsItem(item); };
  for (std::size_t i = 0; i < hintButtonList.size(); ++i) {
    GameObject* row = hintButtonList[i].Get();
    const HintItem* record = HintRecordAt(static_cast<int>(i));
    if (row == nullptr || record == nullptr) continue;
    // The mark is set both ways, so it can go away again. The topic hint018, for example, has no
    // flags and needs item032, item051 and item045 held together; once one of them is no longer
    // held, the next refresh hides its mark.
    SetShown(FindDescendant(row, "SolvedMark"), IsHintTopicSolved(record->hintId, flag, holds));
  }
}

// Appends exactly one entry to hintButtonList on every path, which keeps row and record indices
// equal.
void SelectHintController::BuildRow(const HintItem& record, int index, GameObject& content) {
  GameObject* row = Instantiate(rowTemplate, &content, "hint row");
  if (row == nullptr) {
    Debug::LogWarning("SelectHintController: the row template made nothing for " + record.hintId);
    // An empty entry holds the place of the failed row. Without it, the row of record 5 would sit
    // at index 4 and an unlock would open the wrong lock picture.
    hintButtonList.emplace_back();
    return;
  }
  const bool japanese = GameLanguage::IsJapanese();
  // An empty English title falls back to the Japanese one, so the row is not left blank.
  const std::string& title = !japanese && !record.hintTitleEN.empty() ? record.hintTitleEN : record.hintTitleJP;
  GameObject* titleObject = FindDescendant(row, "TitleText");
  if (Text* titleText = titleObject != nullptr ? titleObject->GetComponent<Text>() : nullptr) titleText->text = title;
  else Debug::LogWarning("SelectHintController: the hint row has no \"TitleText\" text");

  GameObject* hintButton = FindDescendant(row, "HintButton");
  GameObject* answerButton = FindDescendant(row, "AnswerButton");
  GameObject* hintLock = FindDescendant(row, "HintLockImage");
  GameObject* answerLock = FindDescendant(row, "AnswerLockImage");
  // The Japanese texts decide which buttons a row has, whatever the language of the player.
  const bool hasHint = !record.hintDescriptionJP.empty();
  const bool hasAnswer = !record.hintAnswerDescriptionJP.empty();
  SetShown(hintButton, hasHint);
  // A lock shows only over a button that is shown itself: a record without hint text gets neither,
  // whatever its unlock mark says.
  SetShown(hintLock, hasHint && !record.unlockHint);
  SetShown(answerButton, hasAnswer);
  SetShown(answerLock, hasAnswer && !record.unlockAnswer);
  // With no hint button beside it, the answer button and its lock move to their own x positions;
  // the template's positions serve the other rows.
  if (hasAnswer && !hasHint) {
    SetLocalX(answerButton, kAnswerOnlyButtonX);
    SetLocalX(answerLock, kAnswerOnlyLockX);
  }

  // Uses the component the template brings, if it has one, so a row does not end up with two
  // forwarders.
  SelectHintButton* forwarder = row->GetComponent<SelectHintButton>();
  if (forwarder == nullptr) forwarder = row->AddComponent<SelectHintButton>();
  forwarder->hintIndex = index;
  forwarder->hintItem = record;
  // The click handlers hold a Ref and test it at click time instead of keeping a raw pointer to
  // the component.
  Ref<SelectHintButton> handle(forwarder);
  BindClick(hintButton, [handle] {
    if (SelectHintButton* button = handle.Get()) button->OnClickHint();
  });
  BindClick(answerButton, [handle] {
    if (SelectHintButton* button = handle.Get()) button->OnClickAnswer();
  });
  hintButtonList.emplace_back(row);
}

// Returns nullptr without a list or for an index outside it: with 18 records, 0 to 17 are valid.
// The pointer leads into the host's vector, so fetch it anew for each use rather than keeping it
// while the list may change.
HintItem* SelectHintController::HintRecordAt(int index) const {
  std::vector<HintItem>* hints = DialogHost::Current().HintList();
  if (hints == nullptr || index < 0 || static_cast<std::size_t>(index) >= hints->size()) return nullptr;
  return &(*hints)[static_cast<std::size_t>(index)];
}

bool SelectHintController::InsideHintList(int index) const { return HintRecordAt(index) != nullptr; }

void SelectHintController::ResetUnlockDataForParentList() {
  for (std::size_t i = 0; i < hintButtonList.size(); ++i) {
    GameObject* row = hintButtonList[i].Get();
    if (row == nullptr) continue;
    if (HintItem* record = HintRecordAt(static_cast<int>(i))) {
      record->unlockHint = false;
      record->unlockAnswer = false;
    }
    // The button's own active state tells whether BuildRow gave the row a hint, so a row without
    // one does not gain a stray lock. The answer below follows the same rule.
    if (GameObject* button = FindDescendant(row, "HintButton"); button != nullptr && button->activeSelf())
      SetShown(FindDescendant(row, "HintLockImage"), true);
    if (GameObject* button = FindDescendant(row, "AnswerButton"); button != nullptr && button->activeSelf())
      SetShown(FindDescendant(row, "AnswerLockImage"), true);
  }
}

// ---- asking and unlocking ----

void SelectHintController::DisplayMessageForUnlockHint(const HintItem& receivedHintItem, int receivedHintIndex) {
  AskToUnlock(receivedHintItem, receivedHintIndex, false);
}

void SelectHintController::DisplayMessageForUnlockAnswer(const HintItem& receivedHintItem, int receivedHintIndex) {
  AskToUnlock(receivedHintItem, receivedHintIndex, true);
}

// Stores the choice that UnlockHint reads after the video. The record is copied, so its id can
// still be compared if the list is replaced in the meantime.
void SelectHintController::AskToUnlock(const HintItem& record, int index, bool answer) {
  selectedHintItem = record;
  selectedIndex = index;
  answerFlag = answer;
  DialogObjects::SetText(messageDialog2.Get(), kQuestionTextPath, QuestionText(answer), "SelectHintController");
  SetShown(messageDialog2, true);
}

void SelectHintController::ButtonClickForUnlockOk() {
  SetShown(messageDialog2, false);
  DialogHost::Current().PlaySoundEffect("se_button1");
  OnShowAd();
}

// The pending choice stays stored, but only the OK button leads on to a video, and the next
// question overwrites it.
void SelectHintController::ButtonClickForUnlockCancel() {
  DialogHost::Current().PlaySoundEffect("se_button1");
  SetShown(messageDialog2, false);
}

void SelectHintController::OnShowAd() {
  // Drops a reward left over from an earlier video, so that closing this one without a reward
  // unlocks nothing.
  movieAdRewarded = false;
  for (std::size_t i = 0; i < kNetworkCount; ++i) {
    RewardedAd* advert = networks_[i].advert.get();
    // The first loaded advert in slot order wins: if slot 0 is still loading and slots 1 and 2 are
    // ready, slot 1 is shown.
    if (advert == nullptr || !advert->IsLoaded()) continue;
    Debug::Log("SelectHintController: rewarded video of the " + std::string(kNetworkNames[i]) + " network");
    advert->Show();
    return;
  }
  Debug::Log("SelectHintController: no rewarded video ready");
  if (InsideHintList(selectedIndex)) DialogHost::Current().DisplayMessage(NoAdvertText());
}

void SelectHintController::UnlockHint() {
  if (!selectedHintItem) return;
  // The pending record is found again in the save: the list may have been replaced since the question.
  HintItem* record = HintRecordAt(selectedIndex);
  if (record == nullptr || record->hintId != selectedHintItem->hintId) {
    Debug::LogWarning("SelectHintController: the hint " + selectedHintItem->hintId + " is no longer in the list");
    return;
  }
  if (answerFlag) record->unlockAnswer = true;
  else record->unlockHint = true;
  selectedHintItem = *record;
  // Saved before the row is looked up, so the unlock is kept even when the row list is too short;
  // only the lock picture and the message are skipped then.
  const bool saved = DialogHost::Current().SaveUnlockedHint();
  if (selectedIndex < 0 || static_cast<std::size_t>(selectedIndex) >= hintButtonList.size()) return;
  GameObject* row = hintButtonList[static_cast<std::size_t>(selectedIndex)].Get();
  SetShown(FindDescendant(row, answerFlag ? "AnswerLockImage" : "HintLockImage"), false);
  DialogHost::Current().DisplayMessage(saved ? UnlockedText(answerFlag) : UnlockedNotSavedText(answerFlag));
}

// ---- the rewarded networks ----

void SelectHintController::PrepareNetworks() {
  bool anyNetwork = false;
  for (const RewardedFactory& factory : rewardedFactories) anyNetwork = anyNetwork || static_cast<bool>(factory);
  // The house network steps in only when no factory was given at all. It fills slot 0; the other
  // two keep empty factories, and MakeReady passes over them.
  if (!anyNetwork) {
    const Settings& settings = Settings::Current();
    ownNetwork_ = std::make_unique<HouseAdNetwork>(Ref<GameObject>(), settings.houseRewardedSeconds);
    HouseAdNetwork* house = ownNetwork_.get();
    // The unit id is copied into the factory, while the network is a plain pointer that is valid
    // only as long as ownNetwork_ lives.
    rewardedFactories[0] = [house, unitId = settings.adRewardedUnitId] { return house->CreateRewarded(unitId); };
  }
  for (std::size_t i = 0; i < kNetworkCount; ++i) {
    networks_[i].create = rewardedFactories[i];
    MakeReady(i, true);
  }
}

// Loads the slot's next video, making a new advert when asked to or when the slot has none. If the
// factory returns nothing, the slot stays empty, so a later call tries the factory again even with
// newAdvert false.
void SelectHintController::MakeReady(std::size_t network, bool newAdvert) {
  Network& slot = networks_[network];
  if (!slot.create) return;
  if (newAdvert || !slot.advert) {
    slot.advert = slot.create();
    if (!slot.advert) {
      Debug::LogWarning("SelectHintController: the " + std::string(kNetworkNames[network]) + " network made no advert");
      return;
    }
    // The handlers are attached before Load, so an event raised during that call still reaches
    // them.
    slot.advert->events.onRewardEarned = [this, network](const AdReward& reward) { OnRewardEarned(network, reward); };
    slot.advert->events.onClosed = [this, network] { OnAdvertClosed(network); };
    slot.advert->events.onFailedToLoad = [network] {
      Debug::Log("SelectHintController: the " + std::string(kNetworkNames[network]) + " network failed to load");
    };
  }
  slot.advert->Load();
}

// Only records that a reward came; the unlock waits for the advert to close, so its message does
// not appear during the video. Type and amount are logged for slot 1 and do not affect the unlock.
void SelectHintController::OnRewardEarned(std::size_t network, const AdReward& reward) {
  if (network == 1) {
    Debug::Log("CurrencyName = " + reward.type);
    Debug::Log("CurrencyAmount = " + std::to_string(reward.amount));
  }
  movieAdRewarded = true;
}

// Runs with or without a reward, and prepares the next video in both cases. Slots 0 and 1 load
// their existing advert again, while slot 2 gets a new one.
void SelectHintController::OnAdvertClosed(std::size_t network) {
  if (movieAdRewarded) {
    movieAdRewarded = false;  // one reward unlocks once
    UnlockHint();
  }
  // The advert whose event this is must not be replaced from inside its own handler: the next step does it.
  velmora::DelayMethod(*this, 0.0f, [this, network] { MakeReady(network, network == 2); });
}

// The slot keeps ownership, and the pointer ends when MakeReady replaces the advert. An index out
// of range or an empty slot gives nullptr.
RewardedAd* SelectHintController::rewardedAdvert(std::size_t network) const {
  return network < kNetworkCount ? networks_[network].advert.get() : nullptr;
}

// ---- pages ----

void SelectHintController::RefreshDetailView(const HintItem& receivedHintItem, bool answer) {
  ResetScrollPositionForParentDetail();
  // With the detail page already open, only the scroll position changes. A second slide would push
  // the pages one step too far.
  if (detailActive) return;
  const bool japanese = GameLanguage::IsJapanese();
  const std::string& text = answer ? (japanese ? receivedHintItem.hintAnswerDescriptionJP
                                               : receivedHintItem.hintAnswerDescriptionEN)
                                   : (japanese ? receivedHintItem.hintDescriptionJP : receivedHintItem.hintDescriptionEN);
  DialogObjects::SetText(detailParentView.Get(), kDetailTextPath, ReplaceEscapedLineBreaks(text),
                         "SelectHintController");
  SetShown(backButton, true);
  detailActive = true;
  OpenDetailParentView();
  // The step of -1 brings in the detail page and the step of 1 in ButtonClickForBack undoes it;
  // detailActive keeps the two in turn.
  DialogObjects::SlidePages(parentView, -1);
}

void SelectHintController::ButtonClickForBack() {
  // On the list page this does nothing, so ResetForNewGame can call it without checking which page
  // is open.
  if (!detailActive) return;
  DialogHost::Current().PlaySoundEffect("se_button1");
  SetShown(backButton, false);
  detailActive = false;
  OpenListParentView();
  DialogObjects::SlidePages(parentView, 1);
}

void SelectHintController::ButtonClickForClose() { DialogHost::Current().CloseHintDialog(); }

void SelectHintController::ResetScrollPositionForParentList() { DialogObjects::ScrollToTop(listParentView); }

void SelectHintController::ResetScrollPositionForParentDetail() { DialogObjects::ScrollToTop(detailParentView); }

// Returns to the list page first, then scrolls both pages to the top and locks the hints again.
// The rows are kept, not rebuilt, and the cleared marks are not saved here.
void SelectHintController::ResetForNewGame() {
  ButtonClickForBack();
  ResetScrollPositionForParentList();
  ResetScrollPositionForParentDetail();
  ResetUnlockDataForParentList();
}

void SelectHintController::OpenListParentView() {
  SetShown(listParentView, true);
  SetShown(detailParentView, false);
}

void SelectHintController::OpenDetailParentView() {
  SetShown(detailParentView, true);
  SetShown(listParentView, false);
}

}  // namespace velmora
