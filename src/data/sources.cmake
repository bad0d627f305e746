# Sources of src/data/, listed explicitly.
list(APPEND VELMORA_CORE_SOURCES
  src/data/game_language.cpp
  src/data/table_parser.cpp
  src/data/table_lookup.cpp
  src/data/table_text_source.cpp
  src/data/hint_items.cpp
  src/data/key_items.cpp
  src/data/message_items.cpp
  src/data/object_items.cpp
  src/data/room_items.cpp
  src/data/spare_items.cpp
  src/data/story_items.cpp
  src/data/gimmick_items.cpp
  src/data/event_type.cpp
  src/data/event_item_json.cpp
  src/data/touch_event.cpp
  src/data/data_engine_hooks.cpp
  src/data/game_tables.cpp
)
