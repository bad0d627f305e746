# Sources of src/services/, listed explicitly.
list(APPEND VELMORA_CORE_SOURCES
  src/services/ad_event_queue.cpp
  src/services/ad_placements.cpp
  src/services/banner_visibility.cpp
  src/services/house_ad_network.cpp
  src/services/house_ad_panel.cpp
  src/services/house_banner_view.cpp
  src/services/house_interstitial_ad.cpp
  src/services/house_rewarded_ad.cpp
  src/services/house_rewarded_countdown.cpp
  src/services/interstitial_ad_logging.cpp
  src/services/ios_ranking_utility.cpp
  src/services/interstitial_countdown.cpp
  src/services/interstitial_placement.cpp
  src/services/mailer.cpp
  src/services/network_banner.cpp
  src/services/network_interstitial_with_events.cpp
  src/services/outside_services.cpp
  src/services/push_service_client.cpp
  src/services/push_service_manager.cpp
  src/services/service_components.cpp
  src/services/settings.cpp
  src/services/social_service.cpp
  src/services/uri_escape.cpp
)
