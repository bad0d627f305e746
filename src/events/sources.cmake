# Sources of src/events/, listed explicitly.
list(APPEND VELMORA_CORE_SOURCES
  src/events/elevator_ride.cpp
  src/events/key_event_catalogue.cpp
  src/events/key_event_runner.cpp
  src/events/key_events.cpp
  src/events/key_events_handlers.cpp
  src/events/object_actions.cpp
  src/events/touched_object.cpp
)
