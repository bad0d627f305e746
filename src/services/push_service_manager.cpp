/*
 * Holds the push settings in its own fields and hands them to the client on start. ApplySettings
 * has to run before Start, which passes on whatever the fields contain at that moment.
 */
#include "services/push_service_manager.h"

#include "platform/backend.h"

namespace velmora {

void PushServiceManager::ApplySettings(const Settings& settings) {
  accessKey = settings.pushAccessKey;
  secretKey = settings.pushSecretKey;
  androidApplicationIdProduction = settings.pushAndroidAppIdProduction;
  androidApplicationIdDevelopment = settings.pushAndroidAppIdDevelopment;
  iosApplicationIdProduction = settings.pushIosAppIdProduction;
  iosApplicationIdDevelopment = settings.pushIosAppIdDevelopment;
  projectId = settings.pushProjectId;
  region = settings.pushRegion;
}

PushServiceClient& PushServiceManager::Client() {
  static LoggingPushServiceClient fallback;
  return client != nullptr ? *client : fallback;
}

std::string PushServiceManager::ApplicationIdFor(const std::string& platformName) const {
  // The match is exact: any name but "iOS" gets an Android id.
  if (platformName == "iOS") return adTestMode ? iosApplicationIdDevelopment : iosApplicationIdProduction;
  return adTestMode ? androidApplicationIdDevelopment : androidApplicationIdProduction;
}

void PushServiceManager::Start() {
  Client().Initialize(
      PushClientSetup{accessKey, secretKey, region, ApplicationIdFor(Backend::Device().platformName()), projectId});
}

void PushServiceManager::UnregisterDevice() {
  // Without an endpoint id there is nothing to delete, so the client is not called.
  if (endpointId.empty()) return;
  // The outcome is ignored here; the empty lambda still gives the client something to call.
  Client().DeleteEndpoint(endpointId, [](bool) {});
}

}  // namespace velmora
