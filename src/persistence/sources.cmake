# Sources of src/persistence/, listed explicitly.
list(APPEND VELMORA_CORE_SOURCES
)
