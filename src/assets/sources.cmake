# Sources of src/assets/, listed explicitly.
list(APPEND VELMORA_CORE_SOURCES
  src/assets/asset_bundle_manager.cpp
)
