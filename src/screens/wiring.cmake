# Sources of the scene wiring that connects the game manager to the key events and the puzzles (src/screens/).
list(APPEND VELMORA_CORE_SOURCES
)
