# Sources of src/screens/, listed explicitly.
list(APPEND VELMORA_CORE_SOURCES
)
