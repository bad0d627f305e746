/*
 * Builds a playable game in a scratch folder and drives it to the first room. The constructor
 * writes the data, installs preferences and the headless runner, registers components, loads the
 * bundles, then opens the scene and enters the room. Each stage relies on the one before it, and a
 * failure leaves gm_ null, which is what ok() reports. The engine, preferences and bundle manager
 * are reached through static calls, so the destructor has to detach what was installed, and two
 * scenes should not be alive at once.
 */
#include "fixture_game_scene.h"

#include <unistd.h>
#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "assets/asset_bundle_manager.h"
#include "audio/audio_components.h"
#include "audio/bgm_manager.h"
#include "data/data_engine_hooks.h"
#include "effects/effect_components.h"
#include "game/background_manager.h"
#include "game/game_components.h"
#include "game/game_manager.h"
#include "tests/fixtures/game/play_screen_wiring.h"
#include "game/room_manager.h"
#include "input/game_gesture_manager.h"
#include "platform/engine.h"
#include "platform/file_system.h"
#include "platform/interface_components.h"
#include "platform/log.h"
#include "platform/template_loader.h"
#include "visual/visual_components.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, std::string>>;

fs::path GameFixtures() { return fs::path(VELMORA_FIXTURES_DIR) / "game"; }

// A file that cannot be opened yields an empty string, not an error, so callers see a missing
// fixture only as empty content.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Packs entries into a zip bundle; each entry keeps its name (the asset name is the stem).
bool PackBundle(const fs::path& out, const Entries& entries) {
  int error = 0;
  zip_t* archive = zip_open(out.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) return false;
  for (const auto& [name, bytes] : entries) {
    // libzip reads the buffer no earlier than zip_close, after this loop is over, so each entry
    // gets its own heap copy; the last argument of zip_source_buffer lets libzip free it. The
    // extra byte keeps the request above zero for an empty entry.
    void* copy = std::malloc(bytes.size() + 1);
    if (copy == nullptr) break;
    std::memcpy(copy, bytes.data(), bytes.size());
    zip_source_t* source = zip_source_buffer(archive, copy, bytes.size(), 1);
    if (source == nullptr || zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
      // Drops the archive without writing anything to disk.
      zip_discard(archive);
      return false;
    }
  }
  // The archive is written here, so a full disk or an unwritable path shows up only in this
  // result.
  return zip_close(archive) == 0;
}

// Takes the files directly in the folder under their bare names; skip is matched against the full
// file name with its extension. The order follows the directory iterator and is unspecified.
Entries FolderEntries(const fs::path& folder, const std::vector<std::string>& skip = {}) {
  Entries entries;
  for (const auto& file : fs::directory_iterator(folder)) {
    const std::string name = file.path().filename().string();
    if (std::find(skip.begin(), skip.end(), name) == skip.end()) entries.emplace_back(name, ReadFile(file.path()));
  }
  return entries;
}

// Paths are relative to the PlayScreen object, so the screen must have been instantiated first. A
// missing screen and a missing child are logged alike.
GameObject* UiObject(std::string_view path) {
  GameObject* screen = GameObject::Find("PlayScreen");
  GameObject* found = screen != nullptr ? screen->FindPath(path) : nullptr;
  if (found == nullptr) Debug::LogError("The fixture play screen has no " + std::string(path));
  return found;
}

// Adapts UiObject to the lookup that WireToPlayScreen takes: a path that is not found becomes an
// empty reference, so wiring carries on and the log names the gap.
Ref<GameObject> Ui(std::string_view path) {
  GameObject* found = UiObject(path);
  return found != nullptr ? found->ref() : Ref<GameObject>();
}

// The game manager's interface objects, as the game controller assigns them.
void Wire(GameManager& gm) { fixture::WireToPlayScreen(gm, Ui); }

}  // namespace

FixtureGameScene::FixtureGameScene() {
  // The process id keeps benchmark processes running side by side out of each other's folder.
  root_ = fs::temp_directory_path() / ("velmora-bench-game-" + std::to_string(getpid()));
  std::error_code ec;
  // Clears what an earlier process with the same id may have left, so the game starts without an
  // old save or old preferences.
  fs::remove_all(root_, ec);
  FileSystem::SetDataDirectory(root_ / "data");
  FileSystem::SetPersistentDirectory(root_ / "persistent");
  fs::create_directories(root_ / "persistent", ec);
  if (!WriteData()) {
    Debug::LogError("Could not write the fixture game data under " + root_.string());
    return;
  }
  // Preferences live in the persistent folder made above. SetCurrent is given a plain pointer, so
  // prefs_ has to stay alive until the destructor clears it.
  prefs_ = std::make_unique<Preferences>(root_ / "persistent" / Preferences::kFileName);
  Preferences::SetCurrent(prefs_.get());
  runner_ = std::make_unique<HeadlessRunner>();
  runner_->SetLanguage("English");
  RegisterInterfaceComponents();
  RegisterDataComponents();
  RegisterEffectComponents();
  RegisterVisualComponents();
  InstallDataEngineHooks();
  ZB2::AssetBundleManager::ResetForTesting();
  ZB2::AssetBundleManager::Initialize("file://" + (root_ / "data" / "Android").string());
  // These names must match the files WriteData packs; a bundle added there is not loaded until it
  // is listed here too.
  for (const char* bundle : {"ab_brimvale9_text", "ab_brimvale9_message", "ab_brimvale9_room", "ab_brimvale9_spare",
                             "ab_brimvale9_item", "ab_brimvale9_gimmick", "ab_brimvale9_sprite", "ab_brimvale9_bgm"})
    ZB2::AssetBundleManager::LoadLocalAssetBundle(bundle);
  RegisterAudioComponents();
  RegisterGameComponents();
  TemplateLoader::Instantiate(
      nlohmann::json::parse(R"({"name": "BgmManager", "components": [{"type": "BgmManager", "TimeToFade": 2}]})"));
  // Entering the room uses gm_, which is set only when the scene opened.
  if (OpenGameScene()) EnterFirstRoom();
}

FixtureGameScene::~FixtureGameScene() {
  GameGestureManager::SetSceneReceiver(nullptr);
  ZB2::AssetBundleManager::ResetForTesting();
  // The runner goes while the preferences are still current, and the current pointer is cleared
  // before the object behind it is destroyed. The folder is removed last, once nothing here uses
  // its files.
  runner_.reset();
  Preferences::SetCurrent(nullptr);
  prefs_.reset();
  std::error_code ec;
  fs::remove_all(root_, ec);
}

bool FixtureGameScene::WriteData() const {
  const fs::path android = root_ / "data" / "Android";
  const fs::path game = GameFixtures();
  std::error_code ec;
  fs::create_directories(android, ec);
  // The chain stops at the first bundle that fails, and ok then stays false. Two tables are held
  // out of the text bundle: messages.tsv gets a bundle of its own and tutorial.tsv is written
  // below as a loose resource.
  bool ok = PackBundle(android / "ab_brimvale9_text", FolderEntries(game / "tables", {"messages.tsv", "tutorial.tsv"})) &&
            PackBundle(android / "ab_brimvale9_message", {{"messages.tsv", ReadFile(game / "tables" / "messages.tsv")}}) &&
            PackBundle(android / "ab_brimvale9_room", FolderEntries(game / "rooms")) &&
            PackBundle(android / "ab_brimvale9_spare", FolderEntries(game / "spares")) &&
            PackBundle(android / "ab_brimvale9_item", FolderEntries(game / "items")) &&
            PackBundle(android / "ab_brimvale9_gimmick", FolderEntries(game / "gimmicks")) &&
            PackBundle(android / "ab_brimvale9_sprite", FolderEntries(game / "pictures")) &&
            PackBundle(android / "ab_brimvale9_bgm", {{"brimvale9_bgm_main.ogg", "main"},
                                                      {"brimvale9_bgm_game01.ogg", "game01"},
                                                      {"brimvale9_bgm_game02.ogg", "game02"}});
  const fs::path resources = root_ / "data" / "resources";
  fs::create_directories(resources / "Audio" / "SE", ec);
  // Each sound file contains just its own key as text, not audio, so nothing here can depend on
  // decoding it.
  for (const char* key : {"se_button1", "se_curtain", "se_move_main", "se_openfetters", "se_getitem", "se_synthitem",
                          "se_opendrawer", "se_selectitem", "se_openitem", "se_hook"})
    std::ofstream(resources / "Audio" / "SE" / (std::string(key) + ".wav")) << key;
  fs::create_directories(resources / "Text", ec);
  std::ofstream(resources / "Text" / "tutorial.tsv", std::ios::binary) << ReadFile(game / "tables" / "tutorial.tsv");
  fs::create_directories(resources / "Sprites", ec);
  // One item picture is written under every sprite name below, so they all have the same size and
  // content.
  const std::string picture = ReadFile(game / "pictures" / "brimvale9_item001.png");
  for (const char* name : {"bt_bgm_on", "bt_bgm_off", "bt_se_on", "bt_se_off", "bg_item01", "bg_item02",
                           "bt_end_locked", "bt_end_true", "bt_end_normal", "bt_end_bad"})
    std::ofstream(resources / "Sprites" / (std::string(name) + ".png"), std::ios::binary) << picture;
  return ok;
}

bool FixtureGameScene::OpenGameScene() {
  // With exceptions turned off, bad JSON gives a discarded value. The empty string ReadFile
  // returns for a missing file ends up the same way, so one check covers both.
  auto screen = nlohmann::json::parse(ReadFile(GameFixtures() / "ui" / "play_screen.json"), nullptr, false);
  if (screen.is_discarded() || TemplateLoader::Instantiate(screen, nullptr, "play_screen") == nullptr) {
    Debug::LogError("The fixture play screen could not be built");
    return false;
  }
  GameObject::Create("GameGestureManager")->AddComponent<GameGestureManager>();
  // The receiver looks the manager up at each call instead of holding a pointer, so it gives
  // nullptr when no manager exists, as is the case until the one below is added.
  GameGestureManager::SetSceneReceiver(
      []() -> InputGesture* { return GameManager::HasInstance() ? GameManager::Instance() : nullptr; });
  TemplateLoader::Instantiate(nlohmann::json::parse(R"({"name": "Rooms", "children": [{"name": "BaseRoom"}],
      "components": [{"type": "RoomManager", "BaseRoom": "BaseRoom"}, {"type": "BackgroundManager"}]})"),
                              nullptr, "rooms");
  GameObject* keeper = GameObject::Create("ClassKeeper");
  // The object stays inactive while the manager is added and wired, so its interface objects and
  // AutoSave are set before it becomes active. Activating it earlier would let it start with empty
  // references.
  keeper->SetActive(false);
  // A borrowed pointer: the component belongs to its GameObject, and a non-null value is what
  // makes ok() true.
  gm_ = keeper->AddComponent<GameManager>();
  Wire(*gm_);
  gm_->AutoSave = false;
  keeper->SetActive(true);
  return true;
}

// A new game: the 1 s curtain, the opening story read to its end, the slow fade-in, the opening message closed.
void FixtureGameScene::EnterFirstRoom() {
  gm_->ButtonClickForStart();
  // The step is a little longer than the 1 s curtain, so the curtain has finished before the story
  // dialog is looked for.
  runner_->StepSeconds(1.2f);
  GameObject* story = UiObject("StoryDialog");
  // The story is closed only if it is really showing; otherwise the 2 s wait is skipped as well.
  if (story != nullptr && story->activeInHierarchy()) {
    gm_->ClosePopupDialogStory("story001");
    runner_->StepSeconds(2.0f);
  }
  gm_->CloseAllPopupItems();
  // Gives the closing message time to go away, so the frames measured afterwards show the room at
  // rest.
  runner_->StepSeconds(0.4f);
}

}  // namespace velmora
