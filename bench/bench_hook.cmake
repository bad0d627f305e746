# Adds the benchmarks to a build of the repository without touching the top-level CMakeLists.txt:
#   cmake -S . -B BUILD -DCMAKE_PROJECT_Velmora_INCLUDE=bench/bench_hook.cmake
# The targets are defined at the end of the top-level file (deferred), when every target they need exists.
set(VELMORA_BENCH_LIST ${CMAKE_CURRENT_LIST_DIR}/benchmarks.cmake)
cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY \${CMAKE_SOURCE_DIR} CALL include [[${VELMORA_BENCH_LIST}]])")
