# Sources of src/platform/, listed explicitly.
list(APPEND VELMORA_CORE_SOURCES
  src/platform/log.cpp
)
