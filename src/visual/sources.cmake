# Sources of src/visual/, listed explicitly.
list(APPEND VELMORA_CORE_SOURCES
  src/visual/autodestruct.cpp
  src/visual/blink_routine.cpp
  src/visual/blinker.cpp
  src/visual/fade_controller.cpp
  src/visual/picture_blinker.cpp
  src/visual/timed_routine.cpp
  src/visual/tools.cpp
  src/visual/visual_components.cpp
)
