/*
 * Loads sprites, texts, audio clips and JSON templates from the resources folder and keeps each
 * one in a shared cache. The public loaders hand Load a kind letter, the extensions to try and a
 * function that builds the asset from its bytes. Load answers from the cache when it can,
 * otherwise goes through Read, which checks the path and finds the file, and stores what was
 * built. Entries stay cached until UnloadUnusedAssets drops those with no other holder.
 */
#include "platform/resources.h"
#include "platform/json_depth.h"

#include <initializer_list>
#include <map>
#include <optional>
#include <string>

#include "platform/file_system.h"
#include "platform/log.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Cached resources by kind letter + path.
std::map<std::string, Asset, std::less<>>& Cache() {
  static std::map<std::string, Asset, std::less<>> cache;
  return cache;
}

// A resource path names a file below the resources folder and nothing else.
bool IsSafePath(std::string_view path) {
  // A leading slash must be refused because joining an absolute path to the folder would replace
  // the folder altogether.
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
      path.find(':') != std::string_view::npos || path.find('\0') != std::string_view::npos) {
    return false;
  }
  // Compared by whole component, so "Sprites/../x" is refused while "Sprites/a..b" passes.
  for (const fs::path& part : fs::path(path)) {
    if (part == "..") return false;
  }
  return true;
}

std::optional<std::pair<fs::path, std::string>> Read(std::string_view path,
                                                     std::initializer_list<const char*> extensions) {
  if (!IsSafePath(path)) {
    Debug::LogError("Resources: refusing the path '" + std::string(path) + "'");
    return std::nullopt;
  }
  // Order matters: the first extension whose file exists wins, so a .tsv hides a .txt of the same
  // name.
  for (const char* ext : extensions) {
    fs::path file = Resources::Folder() / (std::string(path) + ext);
    if (!FileSystem::Exists(file)) continue;
    std::optional<std::string> bytes = FileSystem::ReadText(file);
    // A file that exists but cannot be read ends the search; later extensions are not tried.
    if (!bytes) break;
    return std::pair{file, std::move(*bytes)};
  }
  Debug::LogError("Resources: could not load '" + std::string(path) + "' from " + Resources::Folder().string());
  return std::nullopt;
}

std::string NameOf(std::string_view path) { return fs::path(path).filename().string(); }

template <class T, class Make>
std::shared_ptr<const T> Load(char kind, std::string_view path, std::initializer_list<const char*> extensions,
                              Make make) {
  // The kind letter keeps equal paths of different kinds apart: sprite "Sprites/bt_bgm_off" is
  // stored as "PSprites/bt_bgm_off". Each kind needs its own letter, since the cached asset is
  // taken out as a T.
  std::string key = kind + std::string(path);
  if (auto it = Cache().find(key); it != Cache().end()) return AssetAs<T>(it->second);
  auto read = Read(path, extensions);
  if (!read) return nullptr;
  std::shared_ptr<const T> asset = make(NameOf(path), std::move(read->second), read->first);
  // Only successes are cached, so a failed load reads the disk and logs again on the next call.
  if (asset) Cache().emplace(key, asset);
  return asset;
}

}  // namespace

fs::path Resources::Folder() { return FileSystem::DataDirectory() / "resources"; }

std::shared_ptr<const Sprite> Resources::LoadSprite(std::string_view path) {
  return Load<Sprite>('P', path, {".png"}, [](std::string name, std::string bytes, const fs::path& file) {
    std::shared_ptr<const Sprite> sprite = MakeSprite(std::move(name), std::move(bytes));
    if (!sprite) Debug::LogError("Resources: " + file.string() + " is not a PNG file");
    return sprite;
  });
}

std::shared_ptr<const TextAsset> Resources::LoadTextAsset(std::string_view path) {
  return Load<TextAsset>('T', path, {".tsv", ".txt"}, [](std::string name, std::string bytes, const fs::path&) {
    return std::make_shared<const TextAsset>(TextAsset{std::move(name), std::move(bytes)});
  });
}

std::shared_ptr<const AudioClip> Resources::LoadAudioClip(std::string_view path) {
  return Load<AudioClip>('S', path, {".ogg", ".wav"}, [](std::string name, std::string bytes, const fs::path&) {
    return std::make_shared<const AudioClip>(AudioClip{std::move(name), std::move(bytes)});
  });
}

std::shared_ptr<const TemplateAsset> Resources::LoadTemplate(std::string_view path) {
  return Load<TemplateAsset>('J', path, {".json"}, [](std::string name, std::string bytes, const fs::path& file) {
    nlohmann::json root = JsonDepth::Parse(bytes, "Resource " + file.string());
    // The null result keeps a malformed template out of the cache.
    if (root.is_discarded()) {
      Debug::LogError("Resources: " + file.string() + " is not valid JSON");
      return std::shared_ptr<const TemplateAsset>();
    }
    return std::make_shared<const TemplateAsset>(TemplateAsset{std::move(name), std::move(root)});
  });
}

void Resources::UnloadUnusedAssets() {
  auto& cache = Cache();
  for (auto it = cache.begin(); it != cache.end();) {
    // A count of 1 means the cache is the sole owner. The visitor takes the pointer by reference,
    // as a copy would raise the count and nothing would ever be dropped.
    bool unused = std::visit(
        [](const auto& held) {
          if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::monostate>) return true;
          else return held.use_count() == 1;
        },
        it->second);
    // erase returns the following entry, so the loop goes on without touching the removed one.
    it = unused ? cache.erase(it) : std::next(it);
  }
}

}  // namespace velmora
