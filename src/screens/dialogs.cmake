# Sources of the hint dialog, menu, log page, story viewer and paging bar (src/screens/), listed explicitly.
list(APPEND VELMORA_CORE_SOURCES
)
