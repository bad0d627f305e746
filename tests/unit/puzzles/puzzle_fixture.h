#pragma once
// Puzzles on the headless backend: the fixture templates of tests/fixtures/puzzles opened under a stand-in
// close-up container, a sprite bundle holding every control picture, a preference file in a temporary
// folder, and a host that records unlocks and sounds with the game time they came at.

#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "assets/asset_bundle_manager.h"
#include "backends/headless/headless_runner.h"
#include "platform/file_system.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/interface_components.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/template_loader.h"
#include "platform/text.h"
#include "platform/time.h"
#include "puzzles/control_picture.h"
#include "puzzles/puzzle_components.h"
#include "puzzles/puzzle_host.h"

namespace velmora::test {

namespace fs = std::filesystem;

class RecordingPuzzleHost final : public PuzzleHost {
 public:
  struct Call {
    std::string what;
    float time;
  };
  void UnlockItem(std::string_view gimmickId) override { unlocks.push_back({std::string(gimmickId), Time::time()}); }
  void PlaySoundEffect(std::string_view key) override { sounds.push_back({std::string(key), Time::time()}); }
  int SoundCount(std::string_view key) const {
    int n = 0;
    for (const auto& s : sounds) n += s.what == key ? 1 : 0;
    return n;
  }
  std::vector<Call> unlocks;
  std::vector<Call> sounds;
};

// Every picture the fixture puzzles show.
inline std::vector<std::string> ControlPictureNames() {
  std::vector<std::string> names;
  auto add = [&](const std::string& prefix, std::initializer_list<const char*> suffixes) {
    for (const char* s : suffixes) names.push_back(prefix + s);
  };
  add("brimvale9_gimmick001_bt_", {"s", "m", "l"});
  add("brimvale9_gimmick010_bt_", {"eye", "l_ear", "mouth", "nose", "r_ear"});
  add("brimvale9_gimmick014_bt_", {"a", "b", "c", "d"});
  add("brimvale9_gimmick017_bt_", {"u", "d", "l", "r"});
  add("brimvale9_gimmick002_bt_", {"ul", "u", "ur"});
  add("brimvale9_gimmick006_bt_", {"left", "right"});
  for (const char* n : {"005", "007", "011"}) add(std::string("brimvale9_gimmick") + n + "_bt_", {"on", "off"});
  names.push_back("brimvale9_gimmick015_bt");
  return names;
}

// The smallest picture the engine accepts: a PNG signature and a 1 x 1 header.
inline std::string TinyPng() {
  const unsigned char bytes[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                 0,    0,   0,   1,   0,    0,    0,    1,    8, 6, 0, 0, 0};
  return std::string(reinterpret_cast<const char*>(bytes), sizeof(bytes));
}

inline void PackSpriteBundle(const fs::path& file) {
  fs::create_directories(file.parent_path());
  int error = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr);
  const std::string png = TinyPng();
  for (const std::string& name : ControlPictureNames()) {
    zip_source_t* source = zip_source_buffer(archive, png.data(), png.size(), 0);
    ASSERT_GE(zip_file_add(archive, (name + ".png").c_str(), source, ZIP_FL_ENC_UTF_8), 0);
  }
  ASSERT_EQ(zip_close(archive), 0);
}

// A press script step: tap one object `times` times, waiting `wait` seconds after each tap.
struct PressStep {
  std::string path;
  int times = 1;
  float wait = 0.0f;
};

class PuzzleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : test) c = c == '/' ? '_' : c;
    root_ = fs::temp_directory_path() / ("velmora-puzzles-" + std::to_string(getpid()) + "-" + test);
    fs::remove_all(root_);
    fs::create_directories(root_ / "persistent");
    FileSystem::SetDataDirectory(root_ / "data");
    FileSystem::SetPersistentDirectory(root_ / "persistent");
    PackSpriteBundle(root_ / "data" / "Android" / std::string(kControlPictureBundle));
    ReopenPreferences();
    runner_ = std::make_unique<HeadlessRunner>();
    RegisterInterfaceComponents();
    InstallInterfaceHooks();
    RegisterPuzzleComponents();
    ZB2::AssetBundleManager::ResetForTesting();
    ZB2::AssetBundleManager::Initialize("file://" + (root_ / "data" / "Android").string());
    ASSERT_TRUE(ZB2::AssetBundleManager::LoadLocalAssetBundle(kControlPictureBundle));
    PuzzleHost::SetCurrent(&host_);
    container_ = GameObject::Create("Gimmicks");
  }

  void TearDown() override {
    PuzzleHost::SetCurrent(nullptr);
    ZB2::AssetBundleManager::ResetForTesting();
    runner_.reset();
    Preferences::SetCurrent(nullptr);
    prefs_.reset();
    fs::remove_all(root_);
  }

  // A fresh store read from the preference file, as after a restart of the app.
  void ReopenPreferences() {
    Preferences::SetCurrent(nullptr);
    prefs_ = std::make_unique<Preferences>(root_ / "persistent" / Preferences::kFileName);
    Preferences::SetCurrent(prefs_.get());
  }
  Preferences& prefs() { return *prefs_; }

  static nlohmann::json Template(const std::string& name) {
    std::ifstream in(fs::path(VELMORA_FIXTURES_DIR) / "puzzles" / (name + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
  }

  // Opens the puzzle as the game does: the old instance destroyed, a fresh one under the container.
  GameObject* Open(const std::string& name) { return Open(name, Template(name)); }
  GameObject* Open(const std::string& name, const nlohmann::json& templ) {
    for (const auto& child : container_->children()) GameObject::Destroy(child.get());
    container_->SetActive(true);
    GameObject* puzzle = TemplateLoader::Instantiate(templ, container_, name);
    runner_->StepFrames(1);  // the destroyed instance goes, the new one starts
    return puzzle;
  }
  // Closing only hides the instance.
  void Close() { container_->SetActive(false); }

  // Taps an object of the open puzzle by its path below the puzzle ("Panel/Button1").
  void Tap(const std::string& puzzle, const std::string& path) {
    ASSERT_TRUE(runner_->TapObject("Gimmicks/" + puzzle + "/" + path)) << path;
  }
  void TapTimes(const std::string& puzzle, const std::string& path, int times) {
    for (int i = 0; i < times; ++i) Tap(puzzle, path);
  }

  GameObject* Find(const std::string& puzzle, const std::string& path) {
    return container_->FindPath(puzzle + "/" + path);  // active or not
  }
  std::string PictureOf(const std::string& puzzle, const std::string& path) {
    GameObject* object = Find(puzzle, path);
    return object != nullptr ? std::string(ShownPictureName(object->GetComponent<Image>())) : "<missing>";
  }
  std::string TextOf(const std::string& puzzle, const std::string& path) {
    GameObject* object = Find(puzzle, path);
    Text* text = object != nullptr ? object->GetComponentInChildren<Text>(true) : nullptr;
    return text != nullptr ? text->text : "<missing>";
  }
  void Seconds(float seconds) { runner_->StepSeconds(seconds); }

  using Step = PressStep;
  void Run(const std::string& puzzle, const std::vector<Step>& steps) {
    for (const Step& step : steps)
      for (int i = 0; i < step.times; ++i) {
        Tap(puzzle, step.path);
        if (step.wait > 0.0f) Seconds(step.wait);
      }
  }

  fs::path root_;
  std::unique_ptr<Preferences> prefs_;
  std::unique_ptr<HeadlessRunner> runner_;
  RecordingPuzzleHost host_;
  GameObject* container_ = nullptr;
};

}  // namespace velmora::test
