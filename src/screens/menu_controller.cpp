/*
 * Switches the menu dialog between its menu page and its log page and fills the log rows.
 * logListActive records which page is open, and both switching methods test it first, so a
 * repeated call neither slides nor toggles again. Log rows are made in two passes:
 * InitializeLogViewList builds blank ones, then UpdateLogList writes text and colour into them by
 * index, so it has to come second. The log itself is fetched from the DialogHost at each use.
 */
#include "screens/menu_controller.h"

#include <algorithm>

#include "platform/button.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/template_loader.h"
#include "platform/text.h"
#include "screens/dialog_host.h"
#include "screens/dialog_objects.h"

namespace velmora {
namespace {

using DialogObjects::SetShown;

// A missing object or one without a Button is passed over silently, which makes both buttons
// optional in the scene.
void BindClick(const Ref<GameObject>& object, std::function<void()> action) {
  GameObject* target = object.Get();
  if (Button* button = target != nullptr ? target->GetComponent<Button>() : nullptr)
    button->onClick.AddListener(std::move(action));
}

}  // namespace

Color MenuController::ColorForLogType(int logType) {
  switch (logType) {
    case 1: return {0.419f, 0.831f, 0.219f, 1.0f};
    case 4: return {0.945f, 0.513f, 0.388f, 1.0f};
    case 5: return {0.584f, 0.705f, 0.952f, 1.0f};
    default: return Color::White();
  }
}

// Puts the views in the state that logListActive = false stands for: menu page shown, log page and
// back arrow hidden.
void MenuController::Awake() {
  SetShown(backButton, false);
  OpenMenuView();
  BindClick(backButton, [this] { ButtonClickForBack(); });
  BindClick(closeButton, [this] { ButtonClickForClose(); });
}

GameObject* MenuController::LogContent() const {
  GameObject* list = logListView.Get();
  GameObject* content = list != nullptr ? list->FindPath(kLogContentPath) : nullptr;
  if (content == nullptr) Debug::LogWarning("MenuController: the log page has no \"Viewport/Content\"");
  return content;
}

// Old rows are destroyed before the list is cleared, since the list holds the handles needed to
// find them. A null log counts as empty and leaves no rows.
void MenuController::InitializeLogViewList() {
  for (const Ref<GameObject>& row : logViewList)
    if (GameObject* object = row.Get()) GameObject::Destroy(object);
  logViewList.clear();
  const std::vector<LogItem>* log = DialogHost::Current().LogList();
  const std::size_t count = log != nullptr ? log->size() : 0;
  for (std::size_t i = 0; i < count; ++i) AddNewLog();
}

void MenuController::AddNewLog() {
  GameObject* content = LogContent();
  if (content == nullptr) return;
  GameObject* row = Instantiate(logRowTemplate, content, "log row");
  if (row == nullptr) {
    Debug::LogWarning("MenuController: the log row template made nothing");
    return;
  }
  GameObject* textObject = DialogObjects::FindDescendant(row, kRowTextName);
  // Blanks the template's own text, which would otherwise show until UpdateLogList runs.
  if (Text* label = textObject != nullptr ? textObject->GetComponent<Text>() : nullptr) label->text.clear();
  else Debug::LogWarning("MenuController: the log row has no \"MessageText\" text");
  // A row without a text is still kept, so that row i goes on standing for log entry i;
  // UpdateLogList skips it.
  logViewList.emplace_back(row);
}

void MenuController::UpdateLogList() {
  const std::vector<LogItem>* log = DialogHost::Current().LogList();
  if (log == nullptr) return;
  const std::size_t shown = std::min(log->size(), kMaxShownLogs);
  // Bounded by the log, the row count and kMaxShownLogs: with 80 entries and 60 rows, the first 50
  // rows are written.
  for (std::size_t i = 0; i < shown && i < logViewList.size(); ++i) {
    GameObject* object = DialogObjects::FindDescendant(logViewList[i].Get(), kRowTextName);
    Text* label = object != nullptr ? object->GetComponent<Text>() : nullptr;
    if (label == nullptr) continue;
    label->text = (*log)[i].logText;
    label->color = ColorForLogType((*log)[i].logType);
  }
}

void MenuController::RefreshLogListView() {
  if (logListActive) return;
  SetShown(backButton, true);
  logListActive = true;
  OpenLogListView();
  DialogObjects::SlidePages(parentView, -1);
}

// Undoes RefreshLogListView step by step and slides the opposite way, 1 against -1. When the menu
// page is already open it returns before the sound.
void MenuController::ButtonClickForBack() {
  if (!logListActive) return;
  DialogHost& host = DialogHost::Current();
  host.PlaySoundEffect("se_button1");
  SetShown(backButton, false);
  logListActive = false;
  OpenMenuView();
  DialogObjects::SlidePages(parentView, 1);
  host.RefreshAdView();
}

void MenuController::ButtonClickForClose() { DialogHost::Current().CloseMenuDialog(); }

void MenuController::ResetScrollPositionForParentList() { DialogObjects::ScrollToTop(menuView); }

void MenuController::ResetScrollPositionForLogListView() {
  if (logListActive) DialogObjects::ScrollToBottom(logListView);
}

void MenuController::OpenMenuView() {
  SetShown(menuView, true);
  SetShown(logListView, false);
}

void MenuController::OpenLogListView() {
  SetShown(logListView, true);
  SetShown(menuView, false);
}

}  // namespace velmora
