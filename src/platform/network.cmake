# Sources of src/platform/ (web requests), listed explicitly.
list(APPEND VELMORA_CORE_SOURCES
  src/platform/curl_library.cpp
  src/platform/web_request.cpp
  src/platform/web_request_common.cpp
)
