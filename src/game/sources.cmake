# Sources of src/game/, listed explicitly.
list(APPEND VELMORA_CORE_SOURCES
  src/game/background_manager.cpp
  src/game/game_components.cpp
  src/game/game_manager_buttons.cpp
  src/game/game_manager_closeups.cpp
  src/game/game_manager_inventory.cpp
  src/game/game_manager_lifecycle.cpp
  src/game/game_manager_popups.cpp
  src/game/game_manager_room_state.cpp
  src/game/game_manager_rooms.cpp
  src/game/game_manager_sound.cpp
  src/game/game_manager_story.cpp
  src/game/game_manager_touch.cpp
  src/game/game_manager_unlock.cpp
  src/game/object_picture.cpp
  src/game/room_exceptions.cpp
  src/game/room_manager.cpp
  src/game/saved_room_fallback.cpp
)
