# Sources of src/puzzles/, listed explicitly.
list(APPEND VELMORA_CORE_SOURCES
)
