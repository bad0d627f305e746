# Sources of src/platform/ (interface), listed explicitly.
list(APPEND VELMORA_CORE_SOURCES
  src/platform/animation.cpp
  src/platform/audio_source.cpp
  src/platform/box_collider2d.cpp
  src/platform/button.cpp
  src/platform/canvas.cpp
  src/platform/draw_list.cpp
  src/platform/event_system.cpp
  src/platform/event_trigger.cpp
  src/platform/grid_layout_group.cpp
  src/platform/image.cpp
  src/platform/interface_components.cpp
  src/platform/particle_emitter.cpp
  src/platform/physics2d.cpp
  src/platform/scroll_rect.cpp
  src/platform/sprite_renderer.cpp
  src/platform/text.cpp
  src/platform/vertical_layout_group.cpp
)
