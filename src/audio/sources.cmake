# Sources of src/audio/, listed explicitly.
list(APPEND VELMORA_CORE_SOURCES
)
