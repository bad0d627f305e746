#pragma once
// Registers the advert and service components a scene may hold: "NetworkInterstitialWithEvents",
// "InterstitialAdLogging", "NetworkBanner" (no fields: their adverts are given by AdPlacements or the
// scene wiring) and "PushServiceManager" (its keys and ids come from the current settings, never from the
// scene). Safe to call again.

namespace velmora {

void RegisterServiceComponents();

}  // namespace velmora
