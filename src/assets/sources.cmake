# Sources of src/assets/, listed explicitly.
list(APPEND VELMORA_CORE_SOURCES
  src/assets/asset_bundle_manager.cpp
  src/assets/asset_bundle_manager_remote.cpp
  src/assets/bundle_download_cache.cpp
  src/assets/bundle_request.cpp
)
