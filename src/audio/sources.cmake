# Sources of src/audio/, listed explicitly.
list(APPEND VELMORA_CORE_SOURCES
  src/audio/audio_components.cpp
  src/audio/bgm_manager.cpp
  src/audio/se_manager.cpp
)
