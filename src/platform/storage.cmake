# Sources of src/platform/ (storage), listed explicitly.
list(APPEND VELMORA_CORE_SOURCES
)
