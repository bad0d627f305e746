# Sources of src/platform/ (engine), listed explicitly.
list(APPEND VELMORA_CORE_SOURCES
  src/platform/backend.cpp
  src/platform/camera.cpp
  src/platform/component.cpp
  src/platform/component_registry.cpp
  src/platform/delay.cpp
  src/platform/engine.cpp
  src/platform/engine_access.cpp
  src/platform/game_object.cpp
  src/platform/input.cpp
  src/platform/layers.cpp
  src/platform/scene.cpp
  src/platform/scene_manager.cpp
  src/platform/screen.cpp
  src/platform/singleton_component.cpp
  src/platform/template_context.cpp
  src/platform/template_loader.cpp
  src/platform/time.cpp
  src/platform/transform.cpp
  src/platform/tween.cpp
)
