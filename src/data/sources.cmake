# Sources of src/data/, listed explicitly.
list(APPEND VELMORA_CORE_SOURCES
)
