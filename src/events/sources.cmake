# Sources of src/events/, listed explicitly.
list(APPEND VELMORA_CORE_SOURCES
)
