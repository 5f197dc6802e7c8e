# The package as a user installs and removes it, silently, in the Wine prefix of the test run
# ($WINEPREFIX):
#  1. into a folder with a blank whose parents do not exist yet, the folder passed as the README
#     says (unquoted: Wine joins the words); the language's files in place; its uninstall entry;
#  2. into the same folder again: still one entry;
#  3. into a second folder under an existing one: an entry of its own;
#  4. one call through the first folder, by a host that lies above it as a dial-up program lies
#     above its plug-in folder, with "Start with Windows" on: the plug-in's Run value names it;
#  5. the second copy removed: its entry goes, the first one's stays, the existing parent stays,
#     the settings stay, and so does the Run value, which starts the first copy's program;
#  6. the first copy removed without /REMOVESETTINGS: folder, created parents, entry and its
#     program's Run value go, the settings stay (the question's answer is No unless asked for);
#  7. installed once more and removed with /REMOVESETTINGS, with a callers file and a Run value
#     of another program: nothing of it is left, the other program's value stays;
#  8. installed into the default folder, which lies in the settings folder, and removed with
#     /REMOVESETTINGS: the settings folders go too.
#   cmake -DEMULATOR=wine -DSETUP=...setup.exe -DHOST=moh-host.exe -DSCENARIO=one_call.scn
#         -DWORK=... -DFILES=moh.dll,mohrc.dll,... -DHELP_FILE_NAME=<name>.CHM
#         -DLANGUAGE_FILES=<folder of the language's mohrc.dll, aboutn.ini and help file>
#         -DREADME=<the language's README.txt of the custom folder>
#         [-DLANGUAGE=de] -P install_test.cmake
set(prefix "$ENV{WINEPREFIX}")
set(root_win "C:\\moh-install-test")
set(root "${prefix}/drive_c/moh-install-test")
set(first_win "${root_win}\\Plug ins")
set(first "${root}/Plug ins")
set(kept_win "C:\\moh-install-kept")
set(kept "${prefix}/drive_c/moh-install-kept")
set(second_win "${kept_win}\\Plugins")
set(second "${kept}/Plugins")
execute_process(COMMAND ${EMULATOR} cmd /c "echo %LOCALAPPDATA%" OUTPUT_VARIABLE appdata OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND winepath -u "${appdata}" OUTPUT_VARIABLE appdata_unix OUTPUT_STRIP_TRAILING_WHITESPACE)
set(settings "${appdata_unix}/Varnholt Software/Ovira")
set(entries "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall")
set(run_key "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run")
# The dial-up program of the first folder: the host, copied above it, with a blank in its name.
set(host_win "${root_win}\\Dial up.exe")
set(host "${root}/Dial up.exe")
set(product "Ovira Modem on Hold")

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    set(result ${result} PARENT_SCOPE)
    set(output "${output}" PARENT_SCOPE)
endfunction()

# `variable` = the value `name` of the registry key `key`, or `missing` when either is missing.
function(reg_value key name missing variable)
    run(${EMULATOR} reg query "${key}" /v ${name})
    set(value "${missing}")
    if(result EQUAL 0 AND output MATCHES "${name}[ \t]+REG_[A-Z_]+[ \t]+([^\r\n]*)")
        set(value "${CMAKE_MATCH_1}")
    endif()
    set(${variable} "${value}" PARENT_SCOPE)
endfunction()

# `variable` = the value `name` of the uninstall entry `entry`; empty when either is missing.
function(entry_value entry name variable)
    reg_value("${entries}\\${entry}" ${name} "" value)
    set(${variable} "${value}" PARENT_SCOPE)
endfunction()

# `variable` = the names of the plug-in's uninstall entries.
function(plugin_entries variable)
    run(${EMULATOR} reg query "${entries}")
    string(REGEX MATCHALL "Uninstall\\\\OviraModemOnHold[^\r\n]*" found "${output}")
    list(TRANSFORM found REPLACE "^Uninstall\\\\" "")
    set(${variable} "${found}" PARENT_SCOPE)
endfunction()

# The data of the Run value ModemOnHold is `wanted` ("<absent>": there is none).
function(expect_run_value wanted why)
    reg_value("${run_key}" ModemOnHold "<absent>" value)
    if(NOT value STREQUAL wanted)
        message(FATAL_ERROR "Run value ModemOnHold: \"${value}\", expected \"${wanted}\" (${why})")
    endif()
endfunction()

function(expect_entries)
    plugin_entries(found)
    if(NOT "${found}" STREQUAL "${ARGN}")
        message(FATAL_ERROR "uninstall entries: \"${found}\", expected \"${ARGN}\"")
    endif()
endfunction()

# Into `folder_win`, or with "" into the setup's default folder.
function(install folder_win)
    set(options /S)
    if(LANGUAGE)
        list(APPEND options /LANGUAGE=${LANGUAGE})
    endif()
    # A folder with blanks goes to the setup unquoted, word by word; Wine joins the words with a
    # blank. Quoted, it would reach the setup in quotes, which /D= does not take.
    set(words "")
    if(folder_win)
        string(REPLACE " " ";" words "/D=${folder_win}")
    endif()
    string(REPLACE ";" " " shown "${options}")
    message("install: ${SETUP} ${shown} /D=${folder_win}")
    run(${EMULATOR} ${SETUP} ${options} ${words})
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "the setup exited with ${result}: ${output}")
    endif()
endfunction()

# Waits up to half a minute for `path` to go.
function(wait_gone path)
    foreach(i RANGE 60)
        if(NOT EXISTS "${path}")
            break()
        endif()
        execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 0.5)
    endforeach()
endfunction()

# Runs the uninstaller of `folder`, which starts a copy of itself and returns at once, and
# waits until `gone` is gone.
function(uninstall folder_win gone)
    message("uninstall: ${folder_win}\\uninstall-moh.exe /S ${ARGN}")
    run(${EMULATOR} "${folder_win}\\uninstall-moh.exe" /S ${ARGN})
    wait_gone("${gone}")
    # The copy removes the entry last but one; give it the moment.
    execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 0.5)
    if(EXISTS "${gone}")
        file(GLOB_RECURSE left RELATIVE "${gone}" "${gone}/*")
        message(FATAL_ERROR "left in ${gone}: ${left}")
    endif()
endfunction()

function(expect_installed folder)
    string(REPLACE "," ";" files "${FILES}")
    foreach(file ${files} custom/README.txt uninstall-moh.exe)
        if(NOT EXISTS "${folder}/${file}")
            message(FATAL_ERROR "not installed in ${folder}: ${file}")
        endif()
    endforeach()
    # The chosen language's files, not merely files of those names.
    set(pairs "")
    foreach(name mohrc.dll aboutn.ini ${HELP_FILE_NAME})
        list(APPEND pairs "${folder}/${name}|${LANGUAGE_FILES}/${name}")
    endforeach()
    list(APPEND pairs "${folder}/custom/README.txt|${README}")
    foreach(pair ${pairs})
        string(REPLACE "|" ";" pair "${pair}")
        list(GET pair 0 installed)
        list(GET pair 1 wanted)
        file(SHA256 "${installed}" have)
        file(SHA256 "${wanted}" want)
        if(NOT have STREQUAL want)
            message(FATAL_ERROR "${installed} is not ${wanted}")
        endif()
    endforeach()
endfunction()

# ---- a clean prefix
file(REMOVE_RECURSE "${root}" "${kept}" "${settings}")
run(${EMULATOR} reg delete "${run_key}" /v ModemOnHold /f)
plugin_entries(stale)
foreach(entry ${stale})
    run(${EMULATOR} reg delete "${entries}\\${entry}" /f)
endforeach()

# ---- 1. the first folder
install("${first_win}")
expect_installed("${first}")
expect_entries(OviraModemOnHold)
entry_value(OviraModemOnHold InstallLocation location)
entry_value(OviraModemOnHold DisplayName name)
entry_value(OviraModemOnHold DisplayIcon icon)
if(NOT location STREQUAL first_win OR NOT name STREQUAL product OR NOT icon STREQUAL "${first_win}\\uninstall-moh.exe,0")
    message(FATAL_ERROR "entry OviraModemOnHold: \"${location}\", \"${name}\", \"${icon}\"")
endif()
message("install: every file in place, and the uninstall entry")

# ---- 2. the same folder again
install("${first_win}")
expect_entries(OviraModemOnHold)

# ---- 3. a second folder under one that exists
file(MAKE_DIRECTORY "${kept}")
install("${second_win}")
expect_installed("${second}")
expect_entries(OviraModemOnHold OviraModemOnHold-2)
entry_value(OviraModemOnHold-2 InstallLocation location)
entry_value(OviraModemOnHold-2 DisplayName name)
if(NOT location STREQUAL second_win OR NOT name STREQUAL "${product} (${second_win})")
    message(FATAL_ERROR "entry OviraModemOnHold-2: \"${location}\", \"${name}\"")
endif()
message("install: a second folder with an entry of its own")

# ---- 4. a call through the first copy, by its dial-up program, which is to start at logon
file(MAKE_DIRECTORY ${WORK})
file(COPY_FILE "${HOST}" "${host}")
run(${EMULATOR} "${host_win}" --dist ${first} --scenario ${SCENARIO} --work ${WORK})
message("${output}")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the call through the installed plug-in failed")
endif()
if(NOT EXISTS "${settings}/incoming.log")
    message(FATAL_ERROR "no call log in ${settings}")
endif()
file(REMOVE "${host}")
expect_run_value("\"${host_win}\"" "the plug-in writes it")

# ---- 5. the second copy goes
uninstall("${second_win}" "${second}")
expect_entries(OviraModemOnHold)
if(NOT IS_DIRECTORY "${kept}")
    message(FATAL_ERROR "the folder that was there before the install is gone: ${kept}")
endif()
if(NOT EXISTS "${settings}/incoming.log")
    message(FATAL_ERROR "the settings went with one of two copies")
endif()
expect_run_value("\"${host_win}\"" "it starts the other copy's program")
message("uninstall: the second copy, and only it")

# ---- 6. the first copy goes; the settings are kept unless asked for
uninstall("${first_win}" "${root}")
expect_entries()
if(NOT EXISTS "${settings}/ovira.ini" OR NOT EXISTS "${settings}/incoming.log")
    message(FATAL_ERROR "the settings went without being asked for")
endif()
expect_run_value("<absent>" "it started the program of the copy removed")
message("uninstall: the folder and the folders the setup made, the start at logon; the settings kept")

# ---- 7. once more, and everything of it goes; another program's Run value of the name stays
install("${first_win}")
file(WRITE "${settings}/callers.ini" "[Names]\n5550100 = Someone\n[Rules]\n5550100 = never\n")
set(other "C:\\Other Dialer\\dialer.exe")
run(${EMULATOR} reg add "${run_key}" /v ModemOnHold /d "\"${other}\"" /f)
uninstall("${first_win}" "${root}" /REMOVESETTINGS)
wait_gone("${settings}")
if(EXISTS "${settings}")
    file(GLOB_RECURSE left RELATIVE "${settings}" "${settings}/*")
    message(FATAL_ERROR "the settings folder is left: ${settings}: ${left}")
endif()
expect_entries()
expect_run_value("\"${other}\"" "another program's")
run(${EMULATOR} reg delete "${run_key}" /v ModemOnHold /f)
file(REMOVE_RECURSE "${kept}")
message("uninstall: nothing of it left")

# ---- 8. the default folder lies in the settings folder: both go when asked for
install("")
if(NOT EXISTS "${settings}/Plugins/moh.dll")
    message(FATAL_ERROR "not installed into the default folder ${settings}/Plugins")
endif()
file(WRITE "${settings}/callers.ini" "[Rules]\nWithheld = never\n")
entry_value(OviraModemOnHold InstallLocation default_win)
uninstall("${default_win}" "${settings}/Plugins" /REMOVESETTINGS)
wait_gone("${settings}")
if(EXISTS "${settings}")
    file(GLOB_RECURSE left RELATIVE "${settings}" "${settings}/*")
    message(FATAL_ERROR "the settings folder around the default folder is left: ${settings}: ${left}")
endif()
# The company's folder goes too, unless something else of the user's is in it.
string(REGEX REPLACE "/[^/]*$" "" company "${settings}")
file(GLOB in_company "${company}/*")
if(IS_DIRECTORY "${company}" AND NOT in_company)
    message(FATAL_ERROR "the empty folder ${company} is left")
endif()
expect_entries()
message("uninstall: the default folder and the settings folders around it")
