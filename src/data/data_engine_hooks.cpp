/*
 * Registers four callbacks through which table texts, the cleanup of unused resources and the
 * system language reach the data code from the engine.
 */
#include "data/data_engine_hooks.h"

#include <memory>
#include <optional>
#include <string>

#include "assets/asset_bundle_manager.h"
#include "data/game_language.h"
#include "data/table_text_source.h"
#include "platform/backend.h"
#include "platform/resources.h"

namespace velmora {

void InstallDataEngineHooks() {
  TableTextSource::SetBundleTextFetch([](std::string_view bundle, std::string_view asset) -> std::optional<std::string> {
    const auto text = ZB2::AssetBundleManager::GetAsset<TextAsset>(bundle, asset);
    // A missing asset gives nullopt, while one that exists with no text gives an empty string, so
    // the caller can tell the two apart.
    if (!text) return std::nullopt;
    return text->text;
  });
  TableTextSource::SetResourceTextFetch([](std::string_view path) -> std::optional<std::string> {
    const auto text = Resources::LoadTextAsset(path);
    if (!text) return std::nullopt;
    return text->text;
  });
  TableTextSource::SetReleaseUnusedResources([] { Resources::UnloadUnusedAssets(); });
  // The device is asked at each call, not once here.
  GameLanguage::SetSystemLanguageSource([] { return Backend::Device().systemLanguage(); });
}

}  // namespace velmora
