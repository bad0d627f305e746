#pragma once
// The wired play scene on the game's own content: the tables, rooms, close-ups, items and puzzles of
// content/ packed into the bundles in place of the fixture's. Pictures are not built here: every picture
// a template names gets one small stand-in, so objects keep the touch areas their pictures give them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "wiring_fixture.h"

namespace velmora::test {

inline fs::path ContentDir() { return fs::path(VELMORA_SOURCE_DIR) / "content"; }

// The files of a content folder with the given extension, by file name.
inline std::vector<std::pair<std::string, std::string>> ContentEntries(const fs::path& folder, std::string_view ext,
                                                                       const std::vector<std::string>& skip = {}) {
  std::vector<std::pair<std::string, std::string>> entries;
  if (!fs::exists(folder)) return entries;
  for (const auto& file : fs::directory_iterator(folder)) {
    const std::string name = file.path().filename().string();
    if (file.path().extension() == ext && std::find(skip.begin(), skip.end(), name) == skip.end())
      entries.emplace_back(name, ReadFile(file.path()));
  }
  return entries;
}

class RealContentScene : public WiredGameScene {
 protected:
  void SetUp() override {
    WiredGameScene::SetUp();
    const fs::path sounds = root_ / "data" / "resources" / "Audio" / "SE";
    for (const char* key : {"se_openbox1", "se_putstep"})
      std::ofstream(sounds / (std::string(key) + ".wav")) << key;
    PackRealContent();
  }

  void PackRealContent() {
    const fs::path android = root_ / "data" / "Android";
    const fs::path content = ContentDir();
    PackBundle(android / "ab_brimvale9_text", ContentEntries(content / "tables", ".tsv", {"messages.tsv", "tutorial.tsv"}));
    PackBundle(android / "ab_brimvale9_message", {{"messages.tsv", ReadFile(content / "tables" / "messages.tsv")}});
    // The picture dials name their button pictures in code.
    std::set<std::string> pictures{"brimvale9_gimmick001_bt_m", "brimvale9_gimmick001_bt_l"};
    auto templates = [&](const char* folder) {
      auto entries = ContentEntries(content / folder, ".json");
      for (const auto& [name, text] : entries) CollectPictureNames(text, pictures);
      return entries;
    };
    PackBundle(android / "ab_brimvale9_room", templates("rooms"));
    PackBundle(android / "ab_brimvale9_spare", templates("spares"));
    PackBundle(android / "ab_brimvale9_item", templates("items"));
    PackBundle(android / "ab_brimvale9_gimmick", templates("gimmicks"));
    const std::string standIn = ReadFile(GameFixtures() / "pictures" / "brimvale9_item001.png");
    std::vector<std::pair<std::string, std::string>> sprites;
    for (const std::string& picture : pictures) sprites.emplace_back(picture + ".png", standIn);
    PackBundle(android / "ab_brimvale9_sprite", sprites);
    ZB2::AssetBundleManager::Unload(true);
    for (const char* bundle : {"ab_brimvale9_text", "ab_brimvale9_message", "ab_brimvale9_room", "ab_brimvale9_spare",
                               "ab_brimvale9_item", "ab_brimvale9_gimmick", "ab_brimvale9_sprite", "ab_brimvale9_bgm"})
      ZB2::AssetBundleManager::LoadLocalAssetBundle(bundle);
  }

  static void CollectPictureNames(const std::string& text, std::set<std::string>& names) {
    static const std::regex kPicture("brimvale9_[A-Za-z0-9_]+");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kPicture); it != std::sregex_iterator(); ++it)
      names.insert(it->str());
  }
};

}  // namespace velmora::test
