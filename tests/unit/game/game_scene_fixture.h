/*
 * Writes a complete data tree into a temporary directory, boots the headless engine on it and
 * gives tests a running play scene to tap and inspect. SetUp leaves the scene closed, so a test
 * can store preferences or prepare hooks before OpenGameScene reads them. CloseGameScene removes
 * the scene but keeps files, preferences, runner and music, which makes a second OpenGameScene in
 * the same test act as a restart. Paths passed to the lookup helpers start below the PlayScreen
 * object, while tap paths start at a root object.
 */
#pragma once
// The play scene on the headless backend with the fixture content of tests/fixtures/game: the bundles
// packed from its folders, the built-in sounds and button pictures, a stand-in play screen, a room manager
// and a music manager, and the game manager wired the way the game controller wires it.

#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "assets/asset_bundle_manager.h"
#include "audio/audio_components.h"
#include "audio/bgm_manager.h"
#include "backends/headless/headless_runner.h"
#include "data/data_engine_hooks.h"
#include "data/touch_event.h"
#include "effects/effect_components.h"
#include "game/background_manager.h"
#include "game/game_components.h"
#include "game/game_manager.h"
#include "tests/fixtures/game/play_screen_wiring.h"
#include "game/room_manager.h"
#include "input/game_gesture_manager.h"
#include "persistence/save_file.h"
#include "persistence/save_processor.h"
#include "platform/engine.h"
#include "platform/file_system.h"
#include "platform/interface_components.h"
#include "platform/preferences.h"
#include "platform/template_loader.h"
#include "platform/text.h"
#include "visual/visual_components.h"

namespace velmora::test {

namespace fs = std::filesystem;

inline fs::path GameFixtures() { return fs::path(VELMORA_FIXTURES_DIR) / "game"; }

// Binary mode keeps picture bytes unchanged. A file that cannot be opened gives an empty string,
// not an error.
inline std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Packs files into a bundle; each entry keeps its file name (the asset name is the stem).
inline void PackBundle(const fs::path& out, const std::vector<std::pair<std::string, std::string>>& entries) {
  // zip_open does not create missing directories, so the parent has to exist first. A failing
  // ASSERT in here leaves only this function; the caller runs on.
  fs::create_directories(out.parent_path());
  int error = 0;
  zip_t* archive = zip_open(out.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr);
  for (const auto& [name, bytes] : entries) {
    // libzip releases the buffer with free() because of the final argument 1, hence malloc and not
    // new. It reads the bytes only in zip_close, so they must outlive this loop. The extra byte
    // keeps the request above zero for an empty file.
    char* copy = static_cast<char*>(malloc(bytes.size() + 1));
    std::copy(bytes.begin(), bytes.end(), copy);
    zip_source_t* source = zip_source_buffer(archive, copy, bytes.size(), 1);
    ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0);
  }
  // The archive reaches the disk here; before this call the entries are only queued.
  ASSERT_EQ(zip_close(archive), 0);
}

// Takes the files directly inside the folder, in no fixed order. Names in skip must match in full,
// extension included.
inline std::vector<std::pair<std::string, std::string>> FolderEntries(const fs::path& folder,
                                                                      const std::vector<std::string>& skip = {}) {
  std::vector<std::pair<std::string, std::string>> entries;
  for (const auto& file : fs::directory_iterator(folder)) {
    const std::string name = file.path().filename().string();
    if (std::find(skip.begin(), skip.end(), name) == skip.end()) entries.emplace_back(name, ReadFile(file.path()));
  }
  return entries;
}

// The sound keys the fixture game can play; any other key has no clip.
inline const std::vector<std::string>& FixtureSoundKeys() {
  // WriteData makes one .wav per key from this list, so a test that needs another sound has to add
  // its key here.
  static const std::vector<std::string> keys = {"se_button1", "se_curtain", "se_move_main", "se_openfetters",
                                                "se_getitem", "se_synthitem", "se_opendrawer", "se_selectitem",
                                                "se_openitem", "se_hook"};
  return keys;
}

class GameScene : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's files.
    root_ = fs::temp_directory_path() / ("velmora-game-" + std::to_string(getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a directory left by an earlier run could otherwise bring in an
    // old save.
    fs::remove_all(root_);
    FileSystem::SetDataDirectory(root_ / "data");
    FileSystem::SetPersistentDirectory(root_ / "persistent");
    fs::create_directories(root_ / "persistent");
    // The bundles have to be on disk before LoadLocalAssetBundle is called below.
    WriteData();
    OpenPreferences();
    runner_ = std::make_unique<HeadlessRunner>();
    runner_->SetLanguage("English");
    // Templates name their components by type string, so each type is registered before a template
    // that uses it is instantiated.
    RegisterInterfaceComponents();
    RegisterDataComponents();
    RegisterEffectComponents();
    RegisterVisualComponents();
    InstallDataEngineHooks();
    // The bundle manager's state is static and outlives a test, so it is reset before it is
    // pointed at this test's directory.
    ZB2::AssetBundleManager::ResetForTesting();
    ZB2::AssetBundleManager::Initialize("file://" + (root_ / "data" / "Android").string());
    for (const char* bundle : {"ab_brimvale9_text", "ab_brimvale9_message", "ab_brimvale9_room", "ab_brimvale9_spare",
                               "ab_brimvale9_item", "ab_brimvale9_gimmick", "ab_brimvale9_sprite", "ab_brimvale9_bgm"})
      ZB2::AssetBundleManager::LoadLocalAssetBundle(bundle);
    RegisterAudioComponents();
    RegisterGameComponents();
    // The music manager belongs to the test and not to the scene: CloseGameScene leaves it alone,
    // so the music channel carries over to a reopened scene.
    GameObject* music = TemplateLoader::Instantiate(
        nlohmann::json::parse(R"({"name": "BgmManager", "components": [{"type": "BgmManager", "TimeToFade": 2}]})"));
    music_ = music != nullptr ? music->GetComponent<BgmManager>() : nullptr;
    ASSERT_NE(music_, nullptr);
  }

  void TearDown() override {
    // The receiver is static as well and would otherwise stay installed for the next test.
    GameGestureManager::SetSceneReceiver(nullptr);
    ZB2::AssetBundleManager::ResetForTesting();
    runner_.reset();
    // The current pointer is cleared before its object is destroyed, so nothing can reach freed
    // preferences.
    Preferences::SetCurrent(nullptr);
    prefs_.reset();
    fs::remove_all(root_);
  }

  void WriteData() {
    const fs::path android = root_ / "data" / "Android";
    const fs::path game = GameFixtures();
    // Two tables are held back here: messages.tsv gets a bundle of its own and tutorial.tsv is
    // written as a loose resource file.
    PackBundle(android / "ab_brimvale9_text", FolderEntries(game / "tables", {"messages.tsv", "tutorial.tsv"}));
    PackBundle(android / "ab_brimvale9_message", {{"messages.tsv", ReadFile(game / "tables" / "messages.tsv")}});
    PackBundle(android / "ab_brimvale9_room", FolderEntries(game / "rooms"));
    PackBundle(android / "ab_brimvale9_spare", FolderEntries(game / "spares"));
    PackBundle(android / "ab_brimvale9_item", FolderEntries(game / "items"));
    PackBundle(android / "ab_brimvale9_gimmick", FolderEntries(game / "gimmicks"));
    PackBundle(android / "ab_brimvale9_sprite", FolderEntries(game / "pictures"));
    PackBundle(android / "ab_brimvale9_bgm", {{"brimvale9_bgm_main.ogg", "main"},
                                              {"brimvale9_bgm_game01.ogg", "game01"},
                                              {"brimvale9_bgm_game02.ogg", "game02"}});
    const fs::path resources = root_ / "data" / "resources";
    fs::create_directories(resources / "Audio" / "SE");
    // An ofstream does not create directories and fails silently, so the folder is made first. The
    // temporary stream closes, and so flushes, at the end of each statement.
    for (const std::string& key : FixtureSoundKeys()) std::ofstream(resources / "Audio" / "SE" / (key + ".wav")) << key;
    fs::create_directories(resources / "Text");
    std::ofstream(resources / "Text" / "tutorial.tsv", std::ios::binary) << ReadFile(game / "tables" / "tutorial.tsv");
    fs::create_directories(resources / "Sprites");
    // One picture's bytes serve all button names, because the tests compare sprite names and not
    // pixels.
    const std::string picture = ReadFile(game / "pictures" / "brimvale9_item001.png");
    for (const char* name : {"bt_bgm_on", "bt_bgm_off", "bt_se_on", "bt_se_off", "bg_item01", "bg_item02",
                             "bt_end_locked", "bt_end_true", "bt_end_normal", "bt_end_bad"})
      std::ofstream(resources / "Sprites" / (std::string(name) + ".png"), std::ios::binary) << picture;
  }

  void OpenPreferences() {
    // The assignment below destroys the previous object, so the current pointer must let go of it
    // first.
    Preferences::SetCurrent(nullptr);
    prefs_ = std::make_unique<Preferences>(root_ / "persistent" / Preferences::kFileName);
    Preferences::SetCurrent(prefs_.get());
  }

  // Builds the play screen and rooms, and activates the game manager as the game controller does.
  GameManager& OpenGameScene(const std::function<void(GameManager&)>& configure = {}) {
    auto screen = nlohmann::json::parse(ReadFile(GameFixtures() / "ui" / "play_screen.json"));
    ui_ = TemplateLoader::Instantiate(screen, nullptr, "play_screen");
    GameObject::Create("GameGestureManager")->AddComponent<GameGestureManager>();
    // The lambda asks for the instance on each call instead of keeping a pointer, so it stays
    // valid when a scene is closed and another opened, and gives null in between.
    GameGestureManager::SetSceneReceiver(
        []() -> InputGesture* { return GameManager::HasInstance() ? GameManager::Instance() : nullptr; });
    // The room manager as the scene file holds it.
    TemplateLoader::Instantiate(nlohmann::json::parse(R"({"name": "Rooms", "children": [{"name": "BaseRoom"}],
        "components": [{"type": "RoomManager", "BaseRoom": "BaseRoom"}, {"type": "BackgroundManager"}]})"),
                                nullptr, "rooms");
    GameObject* keeper = GameObject::Create("ClassKeeper");
    // The manager is added to an inactive object so that its references are wired and configure
    // has run before it starts. Activating earlier would start it with empty references.
    keeper->SetActive(false);
    auto* gm = keeper->AddComponent<GameManager>();
    Wire(*gm);
    if (configure) configure(*gm);
    keeper->SetActive(true);
    return *gm;
  }

  // Ends the scene and everything in it, keeping the files and the persistent objects.
  void CloseGameScene() {
    // Destroy only marks the objects; FlushDestroys removes them. The singletons are reset
    // afterwards so that the next scene does not meet instances of this one.
    for (const char* name : {"PlayScreen", "Rooms", "ClassKeeper", "SeManager", "GameGestureManager"}) GameObject::Destroy(Find(name));
    Engine::FlushDestroys();
    GameManager::ResetInstance();
    RoomManager::ResetInstance();
    BackgroundManager::ResetInstance();
    InputGestureManager::ResetInstance();
  }

  static GameObject* Find(std::string_view name) { return GameObject::Find(name); }
  // A missing path fails the test but still returns an empty Ref, so callers have to check it.
  // Hidden objects are found too, which is why Shown can report false without a failure.
  Ref<GameObject> Ui(std::string_view path) const {
    GameObject* screen = GameObject::Find("PlayScreen");
    GameObject* found = screen != nullptr ? screen->FindPath(path) : nullptr;
    EXPECT_NE(found, nullptr) << path;
    return found != nullptr ? found->ref() : Ref<GameObject>();
  }

  void Wire(GameManager& gm) const {
    fixture::WireToPlayScreen(gm, [this](std::string_view path) { return Ui(path); });
  }

  bool Shown(std::string_view path) const {
    Ref<GameObject> object = Ui(path);
    // An object that is itself active still counts as hidden while one of its ancestors is
    // inactive.
    return object && object->activeInHierarchy();
  }
  std::string LabelText(std::string_view path) const {
    Ref<GameObject> object = Ui(path);
    Text* text = object ? object->GetComponent<Text>() : nullptr;
    // The marker text tells a missing label from one that is empty.
    return text != nullptr ? text->text : "<no label>";
  }
  std::string MessageText() const { return LabelText("MessageArea/Text"); }

  // Clip names played since the last call.
  std::vector<std::string> TakeSounds() {
    std::vector<std::string> all = runner_->audio().PlayedClips();
    // soundsSeen_ is an index into the full play record, so the record may only grow between
    // calls. With 3 clips seen and 5 recorded, the last 2 are returned and the index becomes 5.
    std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(soundsSeen_), all.end());
    soundsSeen_ = all.size();
    return fresh;
  }

  RoomManager& Rooms() const { return *RoomManager::Instance(); }
  std::vector<std::string> RoomNames() const {
    std::vector<std::string> names;
    // Children already marked for destruction stay in the list until the next flush, so they are
    // filtered out below.
    GameObject* base = Rooms().BaseRoom.Get();
    if (base == nullptr) return names;
    for (const auto& child : base->children())
      if (!child->isDestroying()) names.push_back(child->name());
    return names;
  }
  static bool CurtainPlays(const GameManager& gm, std::string_view clip) {
    Animation* curtain = gm.curtain.Get();
    return curtain != nullptr && curtain->IsPlaying(clip);
  }
  SaveData SavedRecord() const { return SaveFile::Load(); }

  // A tap on the room picture, away from every control.
  void TapRoom() { runner_->TapAt({100.0f, 1000.0f}); }

  // Start a new game, let the 1 s curtain finish and read the opening story to its end, as the story
  // viewer reports it.
  void EnterNewGame(GameManager& gm) {
    gm.ButtonClickForStart();
    // The 1.2 s cover the 1 s curtain with some to spare. If no story opened, there is nothing to
    // close and no fade to wait for.
    runner_->StepSeconds(1.2f);
    if (!Shown("StoryDialog")) return;
    gm.ClosePopupDialogStory("story001");
    runner_->StepSeconds(2.0f);  // the slow fade-in over the room, which takes no taps
  }

  // A new game in the first room with its opening message closed and the touch lock over.
  GameManager& PlayingInFirstRoom(const std::function<void(GameManager&)>& configure = {}) {
    GameManager& gm = OpenGameScene(configure);
    EnterNewGame(gm);
    gm.CloseAllPopupItems();
    runner_->StepSeconds(0.4f);
    // Drops the sounds of the opening, so a test's first TakeSounds holds only what the test
    // caused.
    TakeSounds();
    return gm;
  }

  // Taps the centre of a scene object given by its path from a root ("Rooms/BaseRoom/...").
  void TapPath(std::string_view path) { ASSERT_TRUE(runner_->TapObject(path)) << path; }
  // The room name appears twice, for the room and for its sub room of the same name:
  // "bg_game01_01" and "Event2" give "Rooms/BaseRoom/bg_game01_01/bg_game01_01/EventArea/Event2".
  // Other sub rooms, such as bg_game01_01a, need their path written out.
  static std::string InRoom(std::string_view room, std::string_view rest) {
    return "Rooms/BaseRoom/" + std::string(room) + "/" + std::string(room) + "/EventArea/" + std::string(rest);
  }

  // Slot i of the item bar and one of its parts.
  GameObject* Slot(int index, std::string_view part) const {
    // Slots count from 0. A missing slot fails the test through Ui, while a missing part only
    // gives null.
    Ref<GameObject> slot = Ui("Header/Bar/Content/Slot" + std::to_string(index));
    return slot ? slot->FindChild(part) : nullptr;
  }
  std::vector<std::string> HeldItems(const GameManager& gm) const {
    std::vector<std::string> held;
    // The count is added only above one: two of item001 read "item001 x2", a single one "item001".
    for (const KeyItem& item : gm.saveData->itemDatas)
      held.push_back(item.keyId + (item.keyCount > 1 ? " x" + std::to_string(item.keyCount) : ""));
    return held;
  }

  fs::path root_;
  std::unique_ptr<HeadlessRunner> runner_;
  std::unique_ptr<Preferences> prefs_;
  // music_ and ui_ do not own their objects. ui_ is stale from CloseGameScene until the next
  // OpenGameScene.
  BgmManager* music_ = nullptr;
  GameObject* ui_ = nullptr;
  std::size_t soundsSeen_ = 0;
};

}  // namespace velmora::test
