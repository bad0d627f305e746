# Sources of src/platform/ (web requests), listed explicitly.
list(APPEND VELMORA_CORE_SOURCES
)
