# Sources of the hint dialog, menu, log page, story viewer and paging bar (src/screens/), listed explicitly.
list(APPEND VELMORA_CORE_SOURCES
  src/screens/dialog_buttons.cpp
  src/screens/dialog_components.cpp
  src/screens/dialog_host.cpp
  src/screens/dialog_objects.cpp
  src/screens/hint_topics.cpp
  src/screens/list_item_button.cpp
  src/screens/menu_controller.cpp
  src/screens/page_scroll_rect.cpp
  src/screens/select_hint_button.cpp
  src/screens/select_hint_controller.cpp
  src/screens/story_controller.cpp
  src/screens/text_controller.cpp
  src/screens/typewriter.cpp
)
