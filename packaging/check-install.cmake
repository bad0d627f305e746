# Installs the build into a scratch prefix, checks the desktop files are where desktops look for them, and
# starts the installed program without --data, from its folder and again after the whole prefix was moved:
# it finds the installed data by its own place, so the title view is drawn.
#   cmake -DBUILD=build -DPREFIX=/tmp/prefix -DAPP_ID=net.velmora.Velmora -P check-install.cmake
get_filename_component(PREFIX "${PREFIX}" ABSOLUTE)  # the program names its data by its own absolute place
file(REMOVE_RECURSE ${PREFIX} ${PREFIX}-moved)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status})")
endif()
foreach(file bin/velmora share/velmora/settings.json share/velmora/screenshots/title-en.png
        share/applications/${APP_ID}.desktop share/metainfo/${APP_ID}.metainfo.xml
        share/icons/hicolor/48x48/apps/${APP_ID}.png share/icons/hicolor/scalable/apps/${APP_ID}.svg
        share/man/man6/velmora.6)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(RENAME ${PREFIX} ${PREFIX}-moved)
foreach(root ${PREFIX}-moved)
  execute_process(COMMAND env SDL_AUDIODRIVER=dummy ${root}/bin/velmora --headless --frames 2 --verbose --lang en
                          --save-dir ${root}/save --screenshot ${root}/title.png
                  OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the installed program failed (${status}):\n${output}")
  endif()
  string(FIND "${output}" "Data directory: ${root}/share/velmora" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the installed program did not use its installed data:\n${output}")
  endif()
  string(FIND "${output}" "[warning]" warned)
  if(NOT warned EQUAL -1)
    message(FATAL_ERROR "the installed program warned:\n${output}")
  endif()
endforeach()
file(REMOVE_RECURSE ${PREFIX}-moved)
