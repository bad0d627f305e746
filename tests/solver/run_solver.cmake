# cmake -DSOLVER=exe -DFIXTURE=dir -DOUT=dir -DSTATUS=n -DEXPECTED=regex -P run_solver.cmake
# Runs velmora-solve on a small copy of the content (its hint_actions.txt and clues.txt when it has them) and
# checks the exit status and that the report says what is expected.
set(args --content ${FIXTURE} --out ${OUT} --no-scripts)
foreach(file hints:hint_actions.txt clues:clues.txt)
  string(REPLACE ":" ";" pair ${file})
  list(GET pair 0 option)
  list(GET pair 1 name)
  if(EXISTS ${FIXTURE}/${name})
    list(APPEND args --${option} ${FIXTURE}/${name})
  endif()
endforeach()
execute_process(COMMAND ${SOLVER} ${args} RESULT_VARIABLE result OUTPUT_VARIABLE report)
if(NOT result EQUAL STATUS)
  message(FATAL_ERROR "velmora-solve exited ${result}, not ${STATUS}:\n${report}")
endif()
if(NOT report MATCHES "${EXPECTED}")
  message(FATAL_ERROR "the report does not say \"${EXPECTED}\":\n${report}")
endif()
