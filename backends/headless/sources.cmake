# Sources of backends/headless/, listed explicitly.
list(APPEND VELMORA_CORE_SOURCES
  backends/headless/headless_audio.cpp
  backends/headless/headless_input.cpp
  backends/headless/headless_runner.cpp
  backends/headless/playthrough_script.cpp
)
