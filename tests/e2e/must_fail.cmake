# Plays a scenario that must fail and checks that moh-host says so: exit code 1 and a FAIL
# verdict. A crash or a scenario that cannot be read does not count as the wanted failure.
#   cmake -DEMULATOR=wine -DHOST=moh-host.exe -DDIST=... -DSCENARIO=... -DWORK=... -P must_fail.cmake
execute_process(COMMAND ${EMULATOR} ${HOST} --dist ${DIST} --scenario ${SCENARIO} --work ${WORK}
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
if(NOT result EQUAL 1)
    message(FATAL_ERROR "moh-host exited with ${result}, not 1")
endif()
if(NOT output MATCHES "verdict: FAIL \\(1 of [0-9]+ steps failed\\)")
    message(FATAL_ERROR "no verdict naming exactly one failed step")
endif()
