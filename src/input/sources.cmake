# Sources of src/input/, listed explicitly.
list(APPEND VELMORA_CORE_SOURCES
)
