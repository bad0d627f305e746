# The benchmark executables. Each measures a piece of the game beside a baseline run in the same process on
# the same machine; scripts/bench.sh runs them all and prints the ratios. Included by bench/CMakeLists.txt.
find_package(benchmark REQUIRED)
set(VELMORA_BENCH_DIR ${CMAKE_SOURCE_DIR}/bench)

function(velmora_benchmark name)
  add_executable(${name} ${ARGN})
  target_include_directories(${name} PRIVATE ${VELMORA_BENCH_DIR})
  target_link_libraries(${name} PRIVATE velmora_core benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE VELMORA_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

velmora_benchmark(velmora_bench_save ${VELMORA_BENCH_DIR}/save_write_bench.cpp)

velmora_benchmark(velmora_bench_bundle ${VELMORA_BENCH_DIR}/bundle_load_bench.cpp
  ${CMAKE_SOURCE_DIR}/tools/bundle-builder/bundle_packer.cpp)
target_include_directories(velmora_bench_bundle PRIVATE ${CMAKE_SOURCE_DIR}/tools/bundle-builder)

velmora_benchmark(velmora_bench_frame ${VELMORA_BENCH_DIR}/frame_bench.cpp ${VELMORA_BENCH_DIR}/fixture_game_scene.cpp)
target_link_libraries(velmora_bench_frame PRIVATE velmora_sdl)

velmora_benchmark(velmora_bench_line_break ${VELMORA_BENCH_DIR}/line_break_bench.cpp)
target_link_libraries(velmora_bench_line_break PRIVATE velmora_sdl)

# Start-up: the baseline program and the process timer used on it and on the game.
# The baseline links SDL2 alone, as a bare program would.
pkg_check_modules(VELMORA_BARE_SDL2 REQUIRED IMPORTED_TARGET sdl2)
add_executable(velmora_bare_sdl_frame ${VELMORA_BENCH_DIR}/bare_sdl_frame.cpp)
target_link_libraries(velmora_bare_sdl_frame PRIVATE PkgConfig::VELMORA_BARE_SDL2)
# For comparison, the same bare program linked with the libraries the game links (and all they pull in):
# what loading them costs before the game runs a line of its own. libcurl and SDL_mixer are not among them
# (the game opens them when it first makes a web request or opens a sound device), nor SDL_image (pictures
# are decoded with libpng).
pkg_check_modules(VELMORA_GAME_LIBRARIES REQUIRED IMPORTED_TARGET SDL2_ttf libpng libzip zlib)
add_executable(velmora_bare_sdl_frame_with_libraries ${VELMORA_BENCH_DIR}/bare_sdl_frame.cpp)
target_link_libraries(velmora_bare_sdl_frame_with_libraries PRIVATE PkgConfig::VELMORA_BARE_SDL2
  PkgConfig::VELMORA_GAME_LIBRARIES)
target_link_options(velmora_bare_sdl_frame_with_libraries PRIVATE -Wl,--no-as-needed)
add_executable(velmora_process_timer ${VELMORA_BENCH_DIR}/process_timer.cpp)
set_target_properties(velmora_bare_sdl_frame velmora_bare_sdl_frame_with_libraries velmora_process_timer PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)

add_custom_target(velmora_benchmarks DEPENDS velmora_bench_save velmora_bench_bundle velmora_bench_frame
  velmora_bench_line_break
  velmora_bare_sdl_frame velmora_bare_sdl_frame_with_libraries velmora_process_timer)
