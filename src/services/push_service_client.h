#pragma once
// The push-notification service client as PushServiceManager reaches it, and a stand-in that only logs
// (no push service is reached from here). Credentials are secrets: a client uses them and never logs them.

#include <functional>
#include <string>

#include "services/secret.h"

namespace velmora {

struct PushClientSetup {
  Secret accessKey;
  Secret secretKey;
  std::string region;
  std::string applicationId;
  std::string projectId;
};

class PushServiceClient {
 public:
  virtual ~PushServiceClient() = default;
  virtual void Initialize(const PushClientSetup& setup) = 0;
  // Deletes the device's endpoint; `done` gets whether it worked.
  virtual void DeleteEndpoint(const std::string& endpointId, std::function<void(bool)> done) = 0;
};

class LoggingPushServiceClient final : public PushServiceClient {
 public:
  void Initialize(const PushClientSetup& setup) override;
  void DeleteEndpoint(const std::string& endpointId, std::function<void(bool)> done) override;
};

}  // namespace velmora
