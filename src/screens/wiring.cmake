# Sources of the scene wiring that connects the game manager to the key events and the puzzles (src/screens/).
list(APPEND VELMORA_CORE_SOURCES
  src/screens/game_key_event_host.cpp
  src/screens/game_puzzle_host.cpp
  src/screens/game_wiring.cpp
)
