# Sources of src/assets/, listed explicitly.
list(APPEND VELMORA_CORE_SOURCES
)
