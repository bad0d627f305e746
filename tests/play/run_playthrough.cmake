# cmake -DVELMORA=exe -DDATA=dir -DSAVE=dir -DSCRIPTS=a.txt|b.txt -P run_playthrough.cmake
# Starts from an empty save folder, then runs the program once per script on that folder.
file(REMOVE_RECURSE "${SAVE}")
file(MAKE_DIRECTORY "${SAVE}")
string(REPLACE "|" ";" scripts "${SCRIPTS}")
foreach(script IN LISTS scripts)
  message(STATUS "playing ${script}")
  execute_process(COMMAND "${VELMORA}" --data "${DATA}" --save-dir "${SAVE}" --script "${script}"
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${script} failed (exit ${result}); the last frame is ${SAVE}/script-failure.png")
  endif()
endforeach()
