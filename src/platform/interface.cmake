# Sources of src/platform/ (interface), listed explicitly.
list(APPEND VELMORA_CORE_SOURCES
)
