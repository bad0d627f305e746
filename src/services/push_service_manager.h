#pragma once
// PushServiceManager: the push-notification component. When it starts it sets up the service client with
// the credentials and the application id of this platform: the development id in advert-test mode, the
// production id otherwise. Registering does nothing; unregistering deletes the device's endpoint when one
// is known, and no step of the game stores one. Its settings come from settings.json (ApplySettings).

#include <string>

#include "data/define.h"
#include "platform/component.h"
#include "services/push_service_client.h"
#include "services/secret.h"
#include "services/settings.h"

namespace velmora {

class PushServiceManager : public Component {
 public:
  Secret accessKey;
  Secret secretKey;
  std::string androidApplicationIdProduction;
  std::string androidApplicationIdDevelopment;
  std::string iosApplicationIdProduction;
  std::string iosApplicationIdDevelopment;
  std::string projectId;
  std::string region;
  bool adTestMode = Define::adTestMode;
  // The device's endpoint, once known; empty in this game.
  std::string endpointId;
  // Not owned; none: a LoggingPushServiceClient of its own.
  PushServiceClient* client = nullptr;

  void ApplySettings(const Settings& settings);
  void Start() override;
  void RegisterDevice() {}
  void CheckForDeviceToken() {}
  void UnregisterDevice();

  // The id Start chooses for a platform name ("iOS" or any other, taken as Android).
  std::string ApplicationIdFor(const std::string& platformName) const;

 private:
  PushServiceClient& Client();
};

}  // namespace velmora
