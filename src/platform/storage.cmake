# Sources of src/platform/ (storage), listed explicitly.
list(APPEND VELMORA_CORE_SOURCES
  src/platform/file_system.cpp
  src/platform/preferences.cpp
  src/platform/storage_notices.cpp
  src/platform/save_folder_lock.cpp
  src/platform/json_depth.cpp
  src/platform/crc32.cpp
  src/platform/bundle_manifest.cpp
  src/platform/asset_bundle.cpp
  src/platform/resources.cpp
)
