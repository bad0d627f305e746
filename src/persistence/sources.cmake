# Sources of src/persistence/, listed explicitly.
list(APPEND VELMORA_CORE_SOURCES
  src/persistence/dictionary_extensions.cpp
  src/persistence/nrbf_dictionary_reader.cpp
  src/persistence/nrbf_dictionary_writer.cpp
  src/persistence/preference_arrays.cpp
  src/persistence/save_data_json.cpp
  src/persistence/save_file.cpp
  src/persistence/save_processor.cpp
  src/persistence/save_tool.cpp
  src/persistence/storage_notice_board.cpp
  src/persistence/stored_preferences.cpp
)
