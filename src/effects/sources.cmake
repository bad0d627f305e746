# Sources of src/effects/, listed explicitly.
list(APPEND VELMORA_CORE_SOURCES
)
