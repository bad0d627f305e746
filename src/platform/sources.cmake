# Sources of src/platform/, listed explicitly, one list per area so that each area's owner edits only its own.
include(src/platform/engine.cmake)     # scene objects, components, time, tweens, scenes, templates, input, backends
include(src/platform/interface.cmake)  # pictures, text, interface controls, point queries, audio sources, draw list
include(src/platform/storage.cmake)  # files, preferences, CRC-32, asset bundles
include(src/platform/codec.cmake)      # Base64
include(src/platform/network.cmake)    # web requests (libcurl, polled once a frame)
list(APPEND VELMORA_CORE_SOURCES
  src/platform/log.cpp
  src/platform/shared_library.cpp
)
