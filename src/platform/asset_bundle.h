#pragma once
// One asset bundle: a zip file whose entries are assets named by their file stem
// ("rooms/bg_game01_01.json" is the asset "bg_game01_01"). The extension gives the kind:
// .tsv / .txt text, .json object templates and scenes, .png pictures, .ogg / .wav sounds.
//
// Entry names are checked when the bundle opens (no absolute paths, no "..", no backslashes); a bundle
// that fails the check is refused as a whole. Entries are read on first use and kept, so asking twice
// hands out the same object; pictures stay encoded until the renderer draws them.
//
// Loaded bundles are tracked here, process-wide, as the engine's list of loaded bundles: a name is
// loaded at most once, and a bundle stays loaded until it is unloaded.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/audio_clip.h"
#include "platform/sprite.h"
#include "platform/text_asset.h"

struct zip;

namespace velmora {

// An object template or scene from a bundle: the parsed JSON tree, shared by everyone who instantiates it.
struct TemplateAsset {
  std::string name;
  nlohmann::json root;
};

enum class AssetKind { Text, Template, Picture, Sound };

// What a bundle hands out: nothing, or one asset of one kind.
using Asset = std::variant<std::monostate, std::shared_ptr<const TextAsset>, std::shared_ptr<const TemplateAsset>,
                           std::shared_ptr<const Sprite>, std::shared_ptr<const AudioClip>>;

class AssetBundle {
 public:
  // Larger entries are refused rather than allocated: nothing of ours comes near it.
  static constexpr std::uint64_t kMaxEntryBytes = 64u * 1024u * 1024u;
  // What all entries of a bundle may declare together when it is checked through (VerifyContents).
  static constexpr std::uint64_t kMaxContentBytes = 512u * 1024u * 1024u;

  // Opens and checks a bundle file without making it a loaded bundle; its name is the file name.
  // Empty (with a log line naming the bundle) when the file is missing, not a zip, or has a bad entry.
  static std::shared_ptr<AssetBundle> Open(const std::filesystem::path& file);
  // Opens the file and adds it to the loaded bundles. Refused (log line) when a bundle of that name is
  // loaded already.
  static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& file);
  // Every loaded bundle, in load order.
  static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();
  static void UnloadAllAssetBundles(bool unloadAllLoadedObjects);

  ~AssetBundle();
  AssetBundle(const AssetBundle&) = delete;
  AssetBundle& operator=(const AssetBundle&) = delete;

  const std::string& name() const { return name_; }
  bool isLoaded() const { return archive_ != nullptr; }
  bool Contains(std::string_view assetName) const;
  // Asset names (file stems), sorted.
  std::vector<std::string> GetAllAssetNames() const;
  // Reads every entry through once without keeping it, for a file about to be trusted (a download):
  // sizes are checked against kMaxEntryBytes and kMaxContentBytes before anything is inflated, and
  // each entry must inflate to exactly its declared size with a matching checksum. What is wrong, or
  // empty when the bundle is sound.
  std::optional<std::string> VerifyContents() const;

  // The asset of that name (of the first kind found when several share the name), or nothing: when the
  // bundle has no such asset (no log line), or the entry cannot be read or decoded (log line).
  Asset LoadAsset(std::string_view assetName);
  // The asset of that name and type; nothing when there is none of that type.
  template <class T>
  std::shared_ptr<const T> LoadAsset(std::string_view assetName);

  // Closes the file and drops this bundle from the loaded bundles. The bundle hands out nothing after
  // this. Assets already handed out stay valid for whoever holds them, with either flag: they are
  // shared, and freeing them under a holder would leave it dangling.
  void Unload(bool unloadAllLoadedObjects);

 private:
  struct Entry {
    std::string path;
    std::uint64_t index = 0;
    std::uint64_t size = 0;
    AssetKind kind = AssetKind::Text;
  };

  AssetBundle(std::string name, zip* archive);
  bool IndexEntries();
  const Entry* FindEntry(std::string_view assetName, std::optional<AssetKind> kind) const;
  Asset LoadEntry(const Entry& entry, std::string_view assetName);
  std::optional<std::string> ReadEntry(const Entry& entry) const;
  std::optional<std::string> CheckDeclaredSizes() const;
  std::optional<std::string> ReadThrough(std::uint64_t index) const;

  std::string name_;
  zip* archive_ = nullptr;
  std::multimap<std::string, Entry, std::less<>> entries_;
  std::map<std::string, Asset, std::less<>> cache_;  // by entry path
};

template <class T>
std::shared_ptr<const T> AssetBundle::LoadAsset(std::string_view assetName) {
  std::optional<AssetKind> kind;
  if constexpr (std::is_same_v<T, TextAsset>) kind = AssetKind::Text;
  else if constexpr (std::is_same_v<T, TemplateAsset>) kind = AssetKind::Template;
  else if constexpr (std::is_same_v<T, Sprite>) kind = AssetKind::Picture;
  else if constexpr (std::is_same_v<T, AudioClip>) kind = AssetKind::Sound;
  else static_assert(sizeof(T) == 0, "not an asset type");
  const Entry* entry = FindEntry(assetName, kind);
  if (!entry) return nullptr;
  Asset asset = LoadEntry(*entry, assetName);
  auto* typed = std::get_if<std::shared_ptr<const T>>(&asset);
  return typed ? *typed : nullptr;
}

// The typed view of an untyped asset: empty when it is nothing or of another type.
template <class T>
std::shared_ptr<const T> AssetAs(const Asset& asset) {
  auto* typed = std::get_if<std::shared_ptr<const T>>(&asset);
  return typed ? *typed : nullptr;
}

}  // namespace velmora
