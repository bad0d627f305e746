# Sources of src/game/, listed explicitly.
list(APPEND VELMORA_CORE_SOURCES
  src/game/background_manager.cpp
  src/game/game_components.cpp
  src/game/game_manager_buttons.cpp
  src/game/game_manager_lifecycle.cpp
  src/game/game_manager_popups.cpp
  src/game/game_manager_rooms.cpp
  src/game/game_manager_seams.cpp
  src/game/game_manager_sound.cpp
  src/game/room_manager.cpp
)
