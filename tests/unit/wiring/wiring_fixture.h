#pragma once
// The fixture play scene with the real key events and puzzle panels plugged in the way the game wiring
// does it. The fixture room's sub-room object gets the picture and required item that event ke002 checks,
// and the messages table the event's message.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../game/game_scene_fixture.h"
#include "puzzles/puzzle_components.h"
#include "screens/game_wiring.h"

namespace velmora::test {

// The first node named `name` in a template tree, depth first; nullptr when there is none.
inline nlohmann::json* FindNode(nlohmann::json& node, std::string_view name) {
  if (node.is_object() && node.value("name", "") == name) return &node;
  if (!node.is_object() || !node.contains("children")) return nullptr;
  for (nlohmann::json& child : node["children"])
    if (nlohmann::json* found = FindNode(child, name)) return found;
  return nullptr;
}

class WiredGameScene : public GameScene {
 protected:
  void SetUp() override {
    GameScene::SetUp();
    InstallInterfaceHooks();  // taps reach the puzzle buttons
    RegisterPuzzleComponents();
    RegisterWiringComponents();
    const fs::path sounds = root_ / "data" / "resources" / "Audio" / "SE";
    for (const char* key : {"se_key1", "se_gimmick"}) std::ofstream(sounds / (std::string(key) + ".wav")) << key;
    RepackWithKeyEventObject();
  }

  void TearDown() override {
    CloseGameScene();
    GameScene::TearDown();
  }

  // The sub room's object002 shows the fetters (object001's picture) and wants the wire key, as ke002 does.
  void RepackWithKeyEventObject() {
    nlohmann::json room = nlohmann::json::parse(ReadFile(GameFixtures() / "rooms" / "bg_game01_01.json"));
    nlohmann::json* target = FindNode(room, "object002");
    ASSERT_NE(target, nullptr);
    for (nlohmann::json& component : (*target)["components"])
      if (component["type"] == "TouchEvent") component["eventItemList"][0]["eventRequirementId"] = "item003";
    (*target)["children"] = nlohmann::json::parse(
        R"([{"name": "Object", "layer": "SubRoom", "components": [{"type": "SpriteRenderer", "sprite": "brimvale9_object001"}]}])");
    auto rooms = FolderEntries(GameFixtures() / "rooms", {"bg_game01_01.json"});
    rooms.emplace_back("bg_game01_01.json", room.dump());
    const fs::path android = root_ / "data" / "Android";
    PackBundle(android / "ab_brimvale9_room", rooms);
    PackBundle(android / "ab_brimvale9_message",
               {{"messages.tsv", ReadFile(GameFixtures() / "tables" / "messages.tsv") +
                                     "me_d000020\t足枷が外れた。\tThe fetters came off.\n"}});
    ZB2::AssetBundleManager::Unload(true);
    for (const char* bundle : {"ab_brimvale9_text", "ab_brimvale9_message", "ab_brimvale9_room", "ab_brimvale9_spare",
                               "ab_brimvale9_item", "ab_brimvale9_gimmick", "ab_brimvale9_sprite", "ab_brimvale9_bgm"})
      ZB2::AssetBundleManager::LoadLocalAssetBundle(bundle);
  }

  // A new game in the first room, wired as the game controller wires it.
  GameManager& WiredAndPlaying() {
    GameManager& gm = PlayingInFirstRoom([this](GameManager& manager) { wiring_ = WireKeyEventsAndPuzzles(manager); });
    EXPECT_NE(wiring_, nullptr);
    return gm;
  }

  void CloseMessages(GameManager& gm) {
    gm.CloseAllPopupItems();
    runner_->StepSeconds(0.4f);
  }

  GameWiring* wiring_ = nullptr;
};

}  // namespace velmora::test
