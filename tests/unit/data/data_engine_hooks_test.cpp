// The tables read through the real engine: bundles served by the asset bundle manager, the tutorial
// from the built-in resources, and the language from the device service.

#include "data/data_engine_hooks.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "assets/asset_bundle_manager.h"
#include "data/game_language.h"
#include "data/message_items.h"
#include "data/room_items.h"
#include "data/story_items.h"
#include "data/table_text_source.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/file_system.h"
#include "platform/log.h"
#include "tests/unit/data/data_fixtures.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using ZB2::AssetBundleManager;

// Writes a zip archive from name and content pairs, replacing an existing file. The ASSERT macros
// return from this helper only, so a caller carries on after a failure unless it checks for one.
void WriteBundle(const fs::path& file, const std::vector<std::pair<std::string, std::string>>& entries) {
  fs::create_directories(file.parent_path());
  int error = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr);
  for (const auto& [name, bytes] : entries) {
    // The last argument, 0, leaves the buffer owned by the caller. libzip reads it as late as
    // zip_close, so the entries must stay alive until then; the reference parameter ensures that,
    // even for a temporary list.
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0);
  }
  ASSERT_EQ(zip_close(archive), 0);
}

// The language is a plain public member, so a test can change it while the service is installed.
class SettableDevice : public DeviceService {
 public:
  std::string language = "English";
  std::string systemLanguage() const override { return language; }
  std::string appVersion() const override { return "1.0.0"; }
  std::string deviceModel() const override { return "test"; }
  std::string operatingSystem() const override { return "test"; }
  std::string platformName() const override { return "Linux"; }
  bool OpenURL(std::string_view) override { return false; }
  bool ShareText(std::string_view) override { return false; }
};

class DataEngineHooks : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folders.
    dir_ = fs::temp_directory_path() / ("velmora-data-hooks-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    // The data directory is shared by the whole process, so the old value is kept here and put
    // back in TearDown.
    previousData_ = FileSystem::DataDirectory();
    FileSystem::SetDataDirectory(dir_);
    WriteBundle(dir_ / "Android" / "ab_brimvale9_text", {{"tables/rooms.tsv", test::ReadDataFixture("rooms.tsv")}});
    WriteBundle(dir_ / "Android" / "ab_brimvale9_message",
                {{"tables/messages.tsv", test::ReadDataFixture("messages.tsv")}});
    fs::create_directories(dir_ / "resources" / "Text");
    std::ofstream(dir_ / "resources" / "Text" / "tutorial.tsv", std::ios::binary) << test::ReadDataFixture("tutorial.tsv");

    // Engine and bundle manager state outlives a single test, so both are reset before the backend
    // and hooks are installed. The services hold only a pointer to device_, which stays valid
    // until TearDown uninstalls them.
    Engine::Reset();
    AssetBundleManager::ResetForTesting();
    BackendServices services;
    services.device = &device_;
    Backend::Install(services);
    InstallDataEngineHooks();
  }
  // Takes things down in reverse: first the text fetches and the language source, which read
  // through the engine, then the backend and the managers, and finally the files.
  void TearDown() override {
    TableTextSource::Reset();
    GameLanguage::SetSystemLanguageSource(nullptr);
    Backend::Uninstall();
    AssetBundleManager::ResetForTesting();
    Engine::Reset();
    FileSystem::SetDataDirectory(previousData_);
    fs::remove_all(dir_);
  }
  // Kept out of SetUp so that a test can also read tables before any bundle is loaded. The names
  // passed here are the file names written in SetUp.
  void LoadBundles() {
    AssetBundleManager::Initialize("file://" + (dir_ / "Android/").string());
    ASSERT_TRUE(AssetBundleManager::LoadLocalAssetBundle("ab_brimvale9_text"));
    ASSERT_TRUE(AssetBundleManager::LoadLocalAssetBundle("ab_brimvale9_message"));
  }

  fs::path dir_;
  fs::path previousData_;
  SettableDevice device_;
};

TEST_F(DataEngineHooks, TablesComeFromTheLoadedBundlesAndTheTutorialFromResources) {
  LoadBundles();
  LogCapture log;
  EXPECT_TRUE(RoomItems::InitProcess("brimvale9"));
  EXPECT_EQ(RoomItems::roomItems.size(), 3u);
  EXPECT_TRUE(MessageItems::InitProcess("brimvale9"));
  EXPECT_EQ(MessageItems::GetMessageItemAtIndex(0)->messageTextJP, "扉には鍵がかかっている。\\n開かない。");
  // No "stories" in this bundle: the tutorial still loads.
  EXPECT_FALSE(StoryItems::InitProcess("brimvale9"));
  ASSERT_EQ(StoryItems::storyItems.size(), 2u);
  EXPECT_EQ(StoryItems::storyItems[0].storyId, "tutorial001");
  EXPECT_TRUE(log.Contains("Text table \"stories\" could not be read from ab_brimvale9_text."));
}

// The room table is static and may hold rows from an earlier test in the same process, so a failed
// load must also leave it empty.
TEST_F(DataEngineHooks, BeforeTheBundlesAreLoadedTheTablesStayEmpty) {
  LogCapture log;
  EXPECT_FALSE(RoomItems::InitProcess("brimvale9"));
  EXPECT_TRUE(RoomItems::roomItems.empty());
  EXPECT_TRUE(log.Contains("Text table \"rooms\" could not be read from ab_brimvale9_text."));
}

// No bundle is needed here. The hooks are installed once and the language is changed twice
// afterwards, so it has to be read from the device at each use.
TEST_F(DataEngineHooks, TheDeviceLanguageChoosesTheColumn) {
  device_.language = "Japanese";
  EXPECT_EQ(GameLanguage::Shown("鍵", "Key"), "鍵");
  device_.language = "German";
  EXPECT_EQ(GameLanguage::Shown("鍵", "Key"), "Key");
}

}  // namespace
}  // namespace velmora
