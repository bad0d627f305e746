/*
 * Loads sprites, texts, audio clips and templates by path from a temporary data directory. The
 * data directory and the cache of loaded resources are shared by the whole process, so the fixture
 * swaps the directory, drops unused cache entries and puts the old directory back afterwards.
 */
#include "platform/resources.h"

#include <gtest/gtest.h>

#include "platform/file_system.h"
#include "platform/log.h"
#include "temp_dir.h"
#include "zip_fixture.h"

namespace velmora {
namespace {

using testing::WriteFile;

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::SetEchoEnabled(false);
    previous = FileSystem::DataDirectory();
    FileSystem::SetDataDirectory(dir.path());
    // Two tests load Text/tutorial with different content, so an entry left in the cache by one
    // could be returned to the other.
    Resources::UnloadUnusedAssets();
  }
  void TearDown() override {
    FileSystem::SetDataDirectory(previous);
    Resources::UnloadUnusedAssets();
  }
  testing::TempDir dir;
  std::filesystem::path previous;
};

TEST_F(ResourcesTest, EachKindIsFoundByPathWithoutExtension) {
  WriteFile(dir / "resources/Sprites/bt_bgm_off.png", testing::MakePng(4, 5));
  WriteFile(dir / "resources/Text/tutorial.tsv", "tutorial001\tはじめに\n");
  WriteFile(dir / "resources/Audio/SE/se_button1.wav", "RIFF");
  WriteFile(dir / "resources/Audio/BGM/bgm_title.ogg", "OggS");
  WriteFile(dir / "resources/Scenes/Home.json", R"({"name":"Home"})");

  auto sprite = Resources::LoadSprite("Sprites/bt_bgm_off");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->name, "bt_bgm_off");
  EXPECT_EQ(sprite->width, 4);
  EXPECT_EQ(Resources::LoadTextAsset("Text/tutorial")->text, "tutorial001\tはじめに\n");
  EXPECT_EQ(Resources::LoadAudioClip("Audio/SE/se_button1")->name, "se_button1");
  // Four bytes are enough for a clip to load, so loading keeps the file's bytes without needing
  // complete audio data.
  EXPECT_EQ(Resources::LoadAudioClip("Audio/BGM/bgm_title")->bytes, "OggS");
  EXPECT_EQ(Resources::LoadTemplate("Scenes/Home")->root.at("name"), "Home");
}

TEST_F(ResourcesTest, MissingUnsafeOrUndecodableResourceGivesNothingWithLogLine) {
  // This file lies where resources/../secret.tsv leads, so the path "../secret" fails because it
  // is refused and not because nothing is there.
  WriteFile(dir / "secret.tsv", "outside the resources folder");
  WriteFile(dir / "resources/Scenes/Broken.json", "{");
  WriteFile(dir / "resources/Sprites/not_png.png", "GIF89a");
  const char* paths[] = {"Text/missing", "../secret", "/etc/passwd", "Text\\tutorial", "", "Scenes/Broken"};
  for (const char* path : paths) {
    LogCapture log;
    EXPECT_FALSE(Resources::LoadTextAsset(path) || Resources::LoadTemplate(path)) << path;
    EXPECT_FALSE(log.Lines().empty()) << path;
  }
  LogCapture log;
  EXPECT_FALSE(Resources::LoadSprite("Sprites/not_png"));
  EXPECT_TRUE(log.Contains("not_png.png is not a PNG file"));
}

TEST_F(ResourcesTest, LoadedResourceIsKeptUntilNobodyHoldsIt) {
  WriteFile(dir / "resources/Text/tutorial.txt", "first");
  auto held = Resources::LoadTextAsset("Text/tutorial");
  WriteFile(dir / "resources/Text/tutorial.txt", "second");
  // Compares pointers: while someone holds the asset, a second load returns the same object and
  // does not read the changed file.
  EXPECT_EQ(Resources::LoadTextAsset("Text/tutorial"), held);
  Resources::UnloadUnusedAssets();
  EXPECT_EQ(Resources::LoadTextAsset("Text/tutorial")->text, "first");  // still held above
  // Releases the last outside holder. The next unload can then drop the entry, and the load after
  // it reads the file again.
  held.reset();
  Resources::UnloadUnusedAssets();
  EXPECT_EQ(Resources::LoadTextAsset("Text/tutorial")->text, "second");
}

}  // namespace
}  // namespace velmora
