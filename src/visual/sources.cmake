# Sources of src/visual/, listed explicitly.
list(APPEND VELMORA_CORE_SOURCES
)
