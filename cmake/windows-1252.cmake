# Texts kept in UTF-8 in the sources and read on Windows by ANSI functions (the profile files
# through GetPrivateProfileStringA, the help file's contents and index, a README in Notepad):
# written out in Windows-1252, the code page of English and German Windows.
#   to_windows_1252(<variable> <what>) converts the text in <variable> in place; a character
#   the code page has no place for (or that the table below lacks) stops the build, naming <what>.

# Each character as it is written in UTF-8, and its Windows-1252 code.
set(WINDOWS_1252_TABLE
    "ä=228" "ö=246" "ü=252" "Ä=196" "Ö=214" "Ü=220" "ß=223" "é=233" "è=232" "à=224"
    "„=132" "“=147" "”=148" "‚=130" "‘=145" "’=146" "–=150" "—=151" "…=133" "·=183"
    "©=169" "®=174" "°=176" "€=128" "×=215")

function(to_windows_1252 variable what)
    set(text "${${variable}}")
    set(rest "${text}")
    foreach(entry ${WINDOWS_1252_TABLE})
        string(REGEX MATCH "^(.+)=([0-9]+)$" _ "${entry}")
        string(ASCII ${CMAKE_MATCH_2} byte)
        string(REPLACE "${CMAKE_MATCH_1}" "${byte}" text "${text}")
        string(REPLACE "${CMAKE_MATCH_1}" "" rest "${rest}")
    endforeach()
    string(REGEX MATCH "[^\t\r\n -~]+" unknown "${rest}")
    if(unknown)
        message(FATAL_ERROR "${what}: \"${unknown}\" has no place in Windows-1252 (or is not in cmake/windows-1252.cmake)")
    endif()
    set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# Writes <to> from the UTF-8 file <from> in Windows-1252; the file is left alone when its
# content would not change, so that what depends on it is not rebuilt.
function(write_windows_1252 from to)
    file(READ "${from}" text)
    to_windows_1252(text "${from}")
    if(EXISTS "${to}")
        file(READ "${to}" old)
        if(old STREQUAL text)
            return()
        endif()
    endif()
    file(WRITE "${to}" "${text}")
endfunction()
