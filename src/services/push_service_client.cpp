/*
 * Answers the push client interface with log lines alone. The keys enter the log through
 * Describe(), so only "set" or "empty" appears.
 */
#include "services/push_service_client.h"

#include "platform/log.h"

namespace velmora {

void LoggingPushServiceClient::Initialize(const PushClientSetup& setup) {
  Debug::Log("Push service: client for region " + setup.region + ", application '" + setup.applicationId +
             "', project '" + setup.projectId + "'; access key " + std::string(setup.accessKey.Describe()) +
             ", secret key " + std::string(setup.secretKey.Describe()));
}

void LoggingPushServiceClient::DeleteEndpoint(const std::string& /*endpointId*/, std::function<void(bool)> done) {
  Debug::Log("Push service: delete the device endpoint (not sent: no push service here)");
  // Reports failure, as nothing was deleted, and does so before DeleteEndpoint returns.
  if (done) done(false);
}

}  // namespace velmora
