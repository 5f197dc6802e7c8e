# Compiles one language's help file: its topics (UTF-8 in the sources, Windows-1252 in the file,
# as the help control reads them), the shared style sheet, and the pictures the topics show,
# taken from the reviewed set in docs/pictures; then the context map is mended (see
# chm-context-map.pl) and the file copied to OUTPUT.
#   cmake -DSOURCE=... -DSHARED=... -DPICTURES=... -DWORK=... -DOUTPUT=... -DCHMCMD=... -DCHMLS=...
#         -DPERL=... -P help-file.cmake
include(${CMAKE_CURRENT_LIST_DIR}/windows-1252.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/help-pictures.cmake)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/pictures")
file(GLOB sources "${SOURCE}/*")
foreach(source ${sources} "${SHARED}/style.css")
    get_filename_component(name "${source}" NAME)
    write_windows_1252("${source}" "${WORK}/${name}")
endforeach()

help_pictures("${SOURCE}" pictures)
foreach(picture ${pictures})
    if(NOT EXISTS "${PICTURES}/${picture}")
        message(FATAL_ERROR "a topic in ${SOURCE} shows pictures/${picture}, which is not in ${PICTURES}")
    endif()
    file(COPY_FILE "${PICTURES}/${picture}" "${WORK}/pictures/${picture}")
endforeach()

execute_process(COMMAND "${CHMCMD}" moh.hhp WORKING_DIRECTORY "${WORK}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT EXISTS "${WORK}/moh.chm" OR output MATCHES "[Ee]rror")
    message(FATAL_ERROR "chmcmd failed in ${WORK}:\n${output}")
endif()
execute_process(COMMAND "${CHMLS}" extract moh.chm "/#STRINGS" strings.bin WORKING_DIRECTORY "${WORK}"
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "chmls could not read the strings of ${WORK}/moh.chm")
endif()
# chmcmd names the folder as the system gives it to the program, with links resolved.
file(REAL_PATH "${WORK}" folder)
execute_process(COMMAND "${PERL}" "${CMAKE_CURRENT_LIST_DIR}/chm-context-map.pl" moh.chm "${folder}" strings.bin
    WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the context map of ${WORK}/moh.chm could not be mended")
endif()
file(COPY_FILE "${WORK}/moh.chm" "${OUTPUT}")
