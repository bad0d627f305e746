# Sources of src/platform/ (codec), listed explicitly.
list(APPEND VELMORA_CORE_SOURCES
  src/platform/base64.cpp
)
