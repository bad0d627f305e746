# Sources of src/input/, listed explicitly.
list(APPEND VELMORA_CORE_SOURCES
  src/input/input_gesture_manager.cpp
)
