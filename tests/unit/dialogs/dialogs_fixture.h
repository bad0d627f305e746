/*
 * Stands in for the game while a dialog runs: one host object answers the dialogs' questions from
 * plain public fields and notes what they ask for, and the fixture puts it in place for the length
 * of one test. SetUp registers the component types before Load can build a dialog from JSON that
 * names them. Load keeps the root in dialog, and Part, Shown and TextOf resolve their paths from
 * it, so a test loads first. Tests steer a dialog through host and language and read the outcome
 * back from host.
 */
#pragma once
// The dialogs on the headless engine with a stand-in for the game around them: a host that keeps a save
// record (written to a file of the test's own), and records sounds, messages, story closes and item bar
// calls.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "backends/headless/headless_runner.h"
#include "data/game_language.h"
#include "persistence/save_data.h"
#include "persistence/save_processor.h"
#include "platform/event_system.h"
#include "platform/game_object.h"
#include "platform/interface_components.h"
#include "platform/template_loader.h"
#include "platform/text.h"
#include "screens/dialog_components.h"
#include "screens/dialog_host.h"

namespace velmora::testing {

class RecordingHost : public DialogHost {
 public:
  void PlaySoundEffect(std::string_view key) override { sounds.emplace_back(key); }
  bool DisplayMessage(const std::string& text) override {
    messages.push_back(text);
    return true;
  }
  void RefreshAdView() override { ++adRefreshes; }
  // Points into record, so an unlock the dialog makes here is the same data SaveUnlockedHint
  // writes.
  std::vector<HintItem>* HintList() override { return &record.hintDatas; }
  const std::vector<LogItem>* LogList() override { return &record.logDatas; }
  // The attempt is counted before the write, so saves goes up even when the write fails.
  bool SaveUnlockedHint() override {
    ++saves;
    return SaveProcessor::SaveUnlockedHint(&record, saveFile);
  }
  void AutoSaveGame() override { ++autoSaves; }
  GameObject* HintDialog() override { return hintDialog; }
  GameObject* MenuDialog() override { return menuDialog; }
  void CloseHintDialog() override { ++hintCloses; }
  void CloseMenuDialog() override { ++menuCloses; }
  void ClosePopupDialogStory(const std::string& storyId) override { closedStories.push_back(storyId); }
  void OnChangedScrollByScroll(float position) override { scrollReports.push_back(position); }
  void TouchItemInList(int index) override { touchedItems.push_back(index); }
  int ItemBarLastPage() override { return itemBarLastPage; }
  bool GameFlag(const std::string& key) override { return flags.count(key) != 0; }
  bool HoldsItem(const std::string& itemId) override { return held.count(itemId) != 0; }

  SaveData record;
  std::filesystem::path saveFile;
  std::vector<std::string> sounds, messages, closedStories;
  std::vector<float> scrollReports;
  std::vector<int> touchedItems;
  int itemBarLastPage = -1;  // -1: no game, the bar is not held back
  std::set<std::string> flags, held;  // the game's set flags and held items
  GameObject* hintDialog = nullptr;
  GameObject* menuDialog = nullptr;
  int saves = 0, autoSaves = 0, adRefreshes = 0, hintCloses = 0, menuCloses = 0;
};

class DialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallInterfaceHooks();
    EventSystem::Reset();
    RegisterInterfaceComponents();
    RegisterDialogComponents();
    // Process id and test name together keep tests that run at the same time out of each other's
    // folder.
    folder = std::filesystem::temp_directory_path() /
             ("velmora-dialogs-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
    host.saveFile = folder / "SBRIMVALE005.json";
    DialogHost::Override(&host);
    // Reads language at each call, so a test may change it after SetUp. The lambda holds this,
    // which is why TearDown takes it out again.
    GameLanguage::SetSystemLanguageSource([this] { return language; });
  }
  void TearDown() override {
    DialogHost::Override(nullptr);
    GameLanguage::SetSystemLanguageSource(nullptr);
    EventSystem::Reset();
    std::filesystem::remove_all(folder);
  }

  GameObject* Load(const std::string& templateText) {
    dialog = Instantiate(nlohmann::json::parse(templateText), nullptr, "dialog");
    EXPECT_NE(dialog, nullptr);
    return dialog;
  }
  // A part of the loaded dialog, shown or not.
  GameObject* Part(const std::string& path) const {
    GameObject* object = dialog != nullptr ? dialog->FindPath(path) : nullptr;
    EXPECT_NE(object, nullptr) << path;
    return object;
  }
  // Looks at the part's own flag, so a part below a hidden parent still counts as shown.
  bool Shown(const std::string& path) const {
    const GameObject* object = Part(path);
    return object != nullptr && object->activeSelf();
  }
  // A missing Text gives a marker with the path, because an empty string could pass for an
  // expected empty text.
  std::string TextOf(const std::string& path) const {
    const GameObject* object = Part(path);
    const Text* text = object != nullptr ? object->GetComponent<Text>() : nullptr;
    return text != nullptr ? text->text : "<no text at " + path + ">";
  }

  GameObject* dialog = nullptr;
  HeadlessRunner runner;
  RecordingHost host;
  std::string language = "English";
  std::filesystem::path folder;
};

}  // namespace velmora::testing
