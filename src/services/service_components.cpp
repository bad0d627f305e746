/*
 * Ties component names to their types in the registry.
 */
#include "services/service_components.h"

#include "platform/component_registry.h"
#include "services/interstitial_ad_logging.h"
#include "services/network_banner.h"
#include "services/network_interstitial_with_events.h"
#include "services/push_service_manager.h"
#include "services/settings.h"

namespace velmora {

void RegisterServiceComponents() {
  ComponentRegistry::Register<NetworkInterstitialWithEvents>("NetworkInterstitialWithEvents", nullptr);
  ComponentRegistry::Register<InterstitialAdLogging>("InterstitialAdLogging", nullptr);
  ComponentRegistry::Register<NetworkBanner>("NetworkBanner", nullptr);
  ComponentRegistry::Register<PushServiceManager>(
      "PushServiceManager",
      [](PushServiceManager& manager, const nlohmann::json&, TemplateContext&) {
        // Ignores the scene's JSON. The settings are read when this function runs, not at
        // registration, so settings installed in between are the ones applied.
        manager.ApplySettings(Settings::Current());
      });
}

}  // namespace velmora
