# Sources of src/screens/, listed explicitly.
list(APPEND VELMORA_CORE_SOURCES
  src/screens/dont_destroy_object_manager.cpp
  src/screens/game_controller.cpp
  src/screens/game_controller_dialogs.cpp
  src/screens/game_controller_ending.cpp
  src/screens/home_manager.cpp
  src/screens/language_label.cpp
  src/screens/screens_components.cpp
)
include(src/screens/dialogs.cmake)
include(src/screens/wiring.cmake)
