# Sources of src/game/, listed explicitly.
list(APPEND VELMORA_CORE_SOURCES
)
