# Sources of src/platform/ (engine), listed explicitly.
list(APPEND VELMORA_CORE_SOURCES
)
