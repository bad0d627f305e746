#pragma once
// MenuController: the menu dialog and its message-log page. The log page lists the save's log, one row an
// entry, coloured by the entry's type; the dialog slides between the two pages by the design width.

#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/color.h"
#include "platform/component.h"
#include "platform/ref.h"

namespace velmora {

class MenuController : public Component {
 public:
  static constexpr std::string_view kLogContentPath = "Viewport/Content";
  static constexpr std::string_view kRowTextName = "MessageText";
  static constexpr std::size_t kMaxShownLogs = 50;

  Ref<GameObject> parentView, menuView, logListView, backButton;
  Ref<GameObject> closeButton;  // bound at creation when given, as is the back arrow's button
  nlohmann::json logRowTemplate;
  std::vector<Ref<GameObject>> logViewList;
  bool logListActive = false;

  // The row colour of a log entry's type.
  static Color ColorForLogType(int logType);

  void Awake() override;

  void InitializeLogViewList();
  void AddNewLog();
  void UpdateLogList();
  void RefreshLogListView();
  void ButtonClickForBack();
  void ButtonClickForClose();
  void ResetScrollPositionForParentList();
  void ResetScrollPositionForLogListView();
  void OpenMenuView();
  void OpenLogListView();
  bool LogListViewIsActive() const { return logListActive; }

 private:
  GameObject* LogContent() const;
};

}  // namespace velmora
