# Sources of src/services/, listed explicitly.
list(APPEND VELMORA_CORE_SOURCES
)
