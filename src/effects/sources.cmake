# Sources of src/effects/, listed explicitly.
list(APPEND VELMORA_CORE_SOURCES
  src/effects/axis_tweens.cpp
  src/effects/effect_components.cpp
  src/effects/event_fader.cpp
  src/effects/event_rotater.cpp
  src/effects/event_slider.cpp
  src/effects/object_fader.cpp
  src/effects/object_shaker.cpp
  src/effects/object_switcher.cpp
  src/effects/picture_color.cpp
  src/effects/sibling_order.cpp
  src/effects/touch_point.cpp
)
