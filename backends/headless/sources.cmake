# Sources of backends/headless/, listed explicitly.
list(APPEND VELMORA_CORE_SOURCES
)
