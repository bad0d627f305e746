#pragma once
// SelectHintController: the hint and answer dialog. It lists the save's hints, one row each with a hint
// and an answer button; a locked button asks whether to watch a rewarded video, and only a video that
// reported its reward and was then closed unlocks the button, which is saved at once. An unlocked button
// slides the dialog over to a detail page with the text.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/hint_item.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "services/advert_network.h"

namespace velmora {

class HouseAdNetwork;

class SelectHintController : public Component {
 public:
  static constexpr std::string_view kListContentPath = "Viewport/Content";
  static constexpr std::string_view kDetailTextPath = "Viewport/Content/Text";
  static constexpr std::string_view kQuestionTextPath = "Container/MessageBlock/Message";
  static constexpr float kAnswerOnlyButtonX = 0.0f;        // design pixels
  static constexpr float kAnswerOnlyLockX = -120.0f;       // design pixels
  static constexpr std::size_t kNetworkCount = 3;

  // Makes a new rewarded advert of one network; an empty factory is a network this build does not have.
  using RewardedFactory = std::function<std::unique_ptr<RewardedAd>()>;

  // Scene fields.
  Ref<GameObject> parentView, listParentView, detailParentView, messageDialog2, backButton;
  Ref<GameObject> messageDialog;  // the game controller's message dialog, hidden at creation
  // Buttons bound at creation when given: the question's OK and Cancel, the back arrow's and close buttons.
  Ref<GameObject> unlockOkButton, unlockCancelButton, closeButton;
  nlohmann::json rowTemplate;

  // The three networks, tried in this order. Set before Start; with none set, the dialog uses the house
  // network for the first.
  std::array<RewardedFactory, kNetworkCount> rewardedFactories;

  std::vector<Ref<GameObject>> hintButtonList;
  int selectedIndex = -1;
  bool answerFlag = false;
  std::optional<HintItem> selectedHintItem;
  bool movieAdRewarded = false;
  bool detailActive = false;

  SelectHintController();
  ~SelectHintController() override;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void createSelectHintButtons();
  void RefreshDetailView(const HintItem& receivedHintItem, bool answer);
  void DisplayMessageForUnlockHint(const HintItem& receivedHintItem, int receivedHintIndex);
  void DisplayMessageForUnlockAnswer(const HintItem& receivedHintItem, int receivedHintIndex);
  void ButtonClickForUnlockOk();
  void ButtonClickForUnlockCancel();
  void OnShowAd();
  void UnlockHint();
  void ButtonClickForBack();
  void ButtonClickForClose();
  void ResetScrollPositionForParentList();
  void ResetScrollPositionForParentDetail();
  void ResetUnlockDataForParentList();
  void OpenListParentView();
  void OpenDetailParentView();
  // A new game: back to the list, both pages scrolled to the top, every row locked again.
  void ResetForNewGame();
  // Shows the solved mark ("SolvedMark") on the rows whose topic the player has solved, hides it on the others.
  void RefreshSolvedMarks();

  // The save's record shown by row `index`, or nullptr when the list has no such row.
  HintItem* HintRecordAt(int index) const;
  // The advert of network `network` (0..2), for tests and diagnostics.
  RewardedAd* rewardedAdvert(std::size_t network) const;

  // The texts the player reads, in the device language.
  static std::string QuestionText(bool answer);
  static std::string UnlockedText(bool answer);
  // In place of UnlockedText when the unlock could not be written: it holds for now and is saved later.
  static std::string UnlockedNotSavedText(bool answer);
  static std::string NoAdvertText();
  // Every backslash + "n" pair becomes a line feed.
  static std::string ReplaceEscapedLineBreaks(std::string_view text);

 private:
  struct Network {
    RewardedFactory create;
    std::unique_ptr<RewardedAd> advert;
  };
  void AskToUnlock(const HintItem& record, int index, bool answer);
  void BuildRow(const HintItem& record, int index, GameObject& content);
  void PrepareNetworks();
  void MakeReady(std::size_t network, bool newAdvert);
  void OnRewardEarned(std::size_t network, const AdReward& reward);
  void OnAdvertClosed(std::size_t network);
  bool InsideHintList(int index) const;

  std::array<Network, kNetworkCount> networks_;
  std::unique_ptr<HouseAdNetwork> ownNetwork_;
};

}  // namespace velmora
