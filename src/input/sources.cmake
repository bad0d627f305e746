# Sources of src/input/, listed explicitly.
list(APPEND VELMORA_CORE_SOURCES
  src/input/click_detector.cpp
  src/input/clickable_content.cpp
  src/input/gesture_debug_overlay.cpp
  src/input/input_components.cpp
  src/input/input_gesture_manager.cpp
  src/input/tap_circle.cpp
)
