#pragma once
// The built-in resources: what the game loads from the application itself rather than from a bundle.
// They live in the folder "resources/" of the read-only data directory and are looked up by path
// without extension, the extension following from the kind:
//   "Sprites/bt_bgm_off"  -> resources/Sprites/bt_bgm_off.png
//   "Text/tutorial"       -> resources/Text/tutorial.tsv (or .txt)
//   "Audio/SE/se_button1" -> resources/Audio/SE/se_button1.ogg (or .wav)
//   "Scenes/Home"         -> resources/Scenes/Home.json
// A missing or unreadable resource gives an empty result and a log line naming the path.

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/asset_bundle.h"

namespace velmora {

class Resources {
 public:
  static std::shared_ptr<const Sprite> LoadSprite(std::string_view path);
  static std::shared_ptr<const TextAsset> LoadTextAsset(std::string_view path);
  static std::shared_ptr<const AudioClip> LoadAudioClip(std::string_view path);
  static std::shared_ptr<const TemplateAsset> LoadTemplate(std::string_view path);

  // FileSystem::DataDirectory() / "resources".
  static std::filesystem::path Folder();
  // Loaded resources are kept so that asking again is cheap; this forgets those nobody holds any more.
  static void UnloadUnusedAssets();
};

}  // namespace velmora
