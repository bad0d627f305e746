# Sources of src/puzzles/, listed explicitly.
list(APPEND VELMORA_CORE_SOURCES
  src/puzzles/control_picture.cpp
  src/puzzles/flashing_clue_display.cpp
  src/puzzles/gimmick_click_detector.cpp
  src/puzzles/picture_dials.cpp
  src/puzzles/piece_hit_test.cpp
  src/puzzles/pouring_counters.cpp
  src/puzzles/press_order.cpp
  src/puzzles/puzzle_components.cpp
  src/puzzles/puzzle_control.cpp
  src/puzzles/puzzle_host.cpp
  src/puzzles/puzzle_panel.cpp
  src/puzzles/sliding_columns.cpp
  src/puzzles/switch_panels.cpp
  src/puzzles/text_dials.cpp
  src/puzzles/tile_swap.cpp
)
