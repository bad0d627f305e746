/*
 * Packs small zip files into a temporary folder and checks how a bundle is opened, how its entries
 * are found by name and kind, and how bad input is turned down with a log line. Trouble shows at
 * two stages: a file that is no zip, or that has an entry name pointing outside the bundle, is
 * refused as a whole, while an entry with a bad size, checksum or content fails only when it is
 * asked for. LoadFromFile also enters the bundle in a list shared by the whole process, so the
 * fixture unloads everything after each test.
 */
#include "platform/asset_bundle.h"

#include <gtest/gtest.h>

#include "platform/log.h"
#include "temp_dir.h"
#include "zip_fixture.h"

namespace velmora {
namespace {

using testing::TempDir;
using testing::WriteZip;

class AssetBundleTest : public ::testing::Test {
 protected:
  // Many tests here cause error lines on purpose. LogCapture still receives them with the echo
  // turned off.
  void SetUp() override { Debug::SetEchoEnabled(false); }
  void TearDown() override { AssetBundle::UnloadAllAssetBundles(true); }

  // Six entries of which four are assets: "notes.md" has an extension that stands for no asset
  // kind, and "rooms/" is only a folder.
  std::filesystem::path GoodBundle(const std::string& name = "ab_brimvale9_text") {
    auto file = dir / name;
    WriteZip(file, {{"items.tsv", "item001\t鍵\n"},
                    {"rooms/bg_game01_01.json", R"({"name":"bg_game01_01","children":[]})"},
                    {"brimvale9_bg_top.png", testing::MakePng(3, 2)},
                    {"se/se_button1.ogg", "OggS fake"},
                    {"notes.md", "not an asset"},
                    {"rooms/", ""}});
    return file;
  }
  TempDir dir;
};

TEST_F(AssetBundleTest, AssetsAreFoundByStemWithTheirKind) {
  auto bundle = AssetBundle::Open(GoodBundle());
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->name(), "ab_brimvale9_text");
  // The names lose folder and extension and come back sorted, not in the order of the archive,
  // where "items" was first.
  EXPECT_EQ(bundle->GetAllAssetNames(),
            (std::vector<std::string>{"bg_game01_01", "brimvale9_bg_top", "items", "se_button1"}));

  auto text = bundle->LoadAsset<TextAsset>("items");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->name, "items");
  EXPECT_EQ(text->text, "item001\t鍵\n");
  auto room = bundle->LoadAsset<TemplateAsset>("bg_game01_01");
  ASSERT_TRUE(room);
  EXPECT_EQ(room->root.at("name"), "bg_game01_01");
  auto picture = bundle->LoadAsset<Sprite>("brimvale9_bg_top");
  ASSERT_TRUE(picture);
  // Width and height differ, so swapping them would be noticed.
  EXPECT_EQ(picture->width, 3);
  EXPECT_EQ(picture->height, 2);
  // Without a type argument LoadAsset returns a variant, from which AssetAs takes the wanted kind.
  // For an unknown name the variant holds monostate, as checked further down.
  auto clip = AssetAs<AudioClip>(bundle->LoadAsset("se_button1"));
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->bytes, "OggS fake");

  // Asking again hands out the same object; asking for another kind or name gives nothing, quietly.
  EXPECT_EQ(bundle->LoadAsset<TextAsset>("items"), text);
  LogCapture log;
  EXPECT_FALSE(bundle->LoadAsset<Sprite>("items"));
  EXPECT_FALSE(bundle->LoadAsset<TextAsset>("notes"));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(bundle->LoadAsset("missing")));
  EXPECT_FALSE(bundle->Contains("missing"));
  EXPECT_TRUE(log.Lines().empty());
}

// The name and the kind together identify an asset. The picture and the template can therefore
// share "item001", while the second template is skipped with a log line and the first in the
// archive stays.
TEST_F(AssetBundleTest, OneNameMayServeSeveralKindsButOnlyTheFirstOfAKind) {
  auto file = dir / "ab_brimvale9_item";
  WriteZip(file, {{"a/item001.json", R"({"name":"first"})"},
                  {"item001.png", testing::MakePng(1, 1)},
                  {"b/item001.json", R"({"name":"second"})"}});
  LogCapture log;
  auto bundle = AssetBundle::Open(file);
  ASSERT_TRUE(bundle);
  EXPECT_TRUE(log.Contains("'b/item001.json' has the same asset name as 'a/item001.json'"));
  auto templ = bundle->LoadAsset<TemplateAsset>("item001");
  ASSERT_TRUE(templ);
  EXPECT_EQ(templ->root.at("name"), "first");
  EXPECT_TRUE(bundle->LoadAsset<Sprite>("item001"));
  // Listed once, although two assets answer to this name.
  EXPECT_EQ(bundle->GetAllAssetNames(), std::vector<std::string>{"item001"});
}

TEST_F(AssetBundleTest, BundleWithAnEntryOutsideItIsRefused) {
  // These names leave the bundle by a leading parent step, by climbing two levels after going down
  // one, by an absolute path or by a drive letter. A backslash as separator and a bare ".." are
  // refused too.
  const char* badNames[] = {"../x.tsv", "rooms/../../x.json", "/etc/x.tsv", "C:/x.tsv", "rooms\\x.json", ".."};
  for (const char* bad : badNames) {
    SCOPED_TRACE(bad);
    auto file = dir / "ab_brimvale9_room";
    // The first entry is good and both contents are valid JSON, so the name alone is the ground
    // for refusing the whole file.
    WriteZip(file, {{"bg_game01_01.json", "{}"}, {bad, "{}"}});
    LogCapture log;
    EXPECT_FALSE(AssetBundle::LoadFromFile(file));
    EXPECT_TRUE(log.Contains("ab_brimvale9_room"));
    EXPECT_TRUE(log.Contains(std::string("'") + bad + "'"));
    // A refused bundle must not be left in the list of loaded ones.
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
  }
}

TEST_F(AssetBundleTest, MissingOrNonZipFileIsRefusedWithLogLine) {
  // Three ways of not being a zip: other content, an empty file, and a name for which no file is
  // written.
  testing::WriteFile(dir / "ab_brimvale9_bgm", "this is not a zip file");
  testing::WriteFile(dir / "ab_brimvale9_item", "");
  for (const char* name : {"ab_brimvale9_bgm", "ab_brimvale9_item", "ab_brimvale9_missing"}) {
    LogCapture log;
    EXPECT_FALSE(AssetBundle::LoadFromFile(dir / name)) << name;
    EXPECT_TRUE(log.Contains(name)) << name;
  }
}

TEST_F(AssetBundleTest, OversizedOrDamagedEntryGivesNothingAndTheRestStillLoads) {
  auto file = dir / "ab_brimvale9_sprite";
  WriteZip(file, {{"big.tsv", std::string(1000, 'a')}, {"small.tsv", "ok"}});
  // Claim 100 MB for every entry: nothing may be allocated for that.
  testing::PatchZipField(file, testing::kCentralHeader, 24, 100u * 1024u * 1024u);
  // A zip stores the size in the central directory and again in the header before the data, so
  // both are changed to agree. 100 * 1024 * 1024 gives the 104857600 expected in the log line.
  testing::PatchZipField(file, testing::kLocalHeader, 22, 100u * 1024u * 1024u);
  {
    // Opening succeeds in spite of the false sizes, since the refusal comes when the entry is
    // loaded. The block ends the bundle's life before the file is written anew.
    auto bundle = AssetBundle::Open(file);
    ASSERT_TRUE(bundle);
    LogCapture log;
    EXPECT_FALSE(bundle->LoadAsset<TextAsset>("big"));
    EXPECT_TRUE(log.Contains("'big.tsv' declares 104857600 bytes"));
  }
  // Writing the archive again brings back the true sizes, leaving the checksum as the only thing
  // wrong in the second half.
  WriteZip(file, {{"big.tsv", std::string(1000, 'a')}, {"small.tsv", "ok"}});
  // A wrong checksum for the first entry: its data no longer matches what the directory says.
  testing::PatchZipField(file, testing::kCentralHeader, 16, 0x12345678u, 0);
  testing::PatchZipField(file, testing::kLocalHeader, 14, 0x12345678u, 0);
  auto bundle = AssetBundle::Open(file);
  ASSERT_TRUE(bundle);
  LogCapture log;
  EXPECT_FALSE(bundle->LoadAsset<TextAsset>("big"));
  EXPECT_TRUE(log.Contains("'big.tsv' is damaged"));
  auto small = bundle->LoadAsset<TextAsset>("small");
  ASSERT_TRUE(small);
  EXPECT_EQ(small->text, "ok");
}

TEST_F(AssetBundleTest, UndecodableTemplateOrPictureGivesNothingWithLogLine) {
  auto file = dir / "ab_brimvale9_gimmick";
  // The JSON breaks off after a comma, and the picture has the signature of a GIF. The extension
  // decides the kind, so both entries are listed and fail only when they are decoded.
  WriteZip(file, {{"brimvale9_gimmick001.json", R"({"name":"gimmick001",)"}, {"bt.png", "GIF89a"}});
  auto bundle = AssetBundle::Open(file);
  ASSERT_TRUE(bundle);
  LogCapture log;
  EXPECT_FALSE(bundle->LoadAsset<TemplateAsset>("brimvale9_gimmick001"));
  EXPECT_FALSE(bundle->LoadAsset<Sprite>("bt"));
  EXPECT_TRUE(log.Contains("'brimvale9_gimmick001.json' is not valid JSON"));
  EXPECT_TRUE(log.Contains("'bt.png' is not a PNG file"));
}

TEST_F(AssetBundleTest, LoadedBundlesAreTrackedByNameUntilUnloaded) {
  auto text = AssetBundle::LoadFromFile(GoodBundle("ab_brimvale9_text"));
  auto message = AssetBundle::LoadFromFile(GoodBundle("ab_brimvale9_message"));
  ASSERT_TRUE(text && message);
  {
    LogCapture log;
    // A second load under a name in use returns nothing and doesn't hand out the bundle already
    // loaded.
    EXPECT_FALSE(AssetBundle::LoadFromFile(dir / "ab_brimvale9_text"));
    EXPECT_TRUE(log.Contains("loaded already"));
  }
  EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles(), (std::vector{text, message}));

  auto items = text->LoadAsset<TextAsset>("items");
  // The test still holds the bundle object, but from here on it acts as empty: it leaves the list,
  // contains nothing and loads nothing.
  text->Unload(false);
  EXPECT_FALSE(text->isLoaded());
  EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles(), (std::vector{message}));
  EXPECT_FALSE(text->LoadAsset<TextAsset>("items"));
  EXPECT_FALSE(text->Contains("items"));
  ASSERT_TRUE(items);  // what was handed out stays valid
  EXPECT_EQ(items->text, "item001\t鍵\n");

  EXPECT_TRUE(AssetBundle::LoadFromFile(dir / "ab_brimvale9_text"));  // the name is free again
  AssetBundle::UnloadAllAssetBundles(true);
  EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
  // Unloading all reaches the bundle through the list, so a pointer still held elsewhere sees it
  // as unloaded too.
  EXPECT_FALSE(message->isLoaded());
}

}  // namespace
}  // namespace velmora
