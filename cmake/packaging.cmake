# The plug-in folder as a host expects it, laid out by `cmake --install`, and built from it:
# a ZIP of that folder and a per-user Windows installer (NSIS), both named by the one version.
file(STRINGS ${CMAKE_SOURCE_DIR}/include/version.h version_lines REGEX "#define MOH_[A-Z_]+_TEXT ")
foreach(line ${version_lines})
    string(REGEX MATCH "#define (MOH_[A-Z_]+_TEXT) \"([^\"]*)\"" _ "${line}")
    set(${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
endforeach()

# What a host needs in the plug-in folder; more files join the list where they are built.
install(TARGETS moh mohrc varnholtctln RUNTIME DESTINATION .)
install(FILES ${DIST_DIR}/ovira.ini ${DIST_DIR}/params.ini ${DIST_DIR}/aboutn.ini ${MOH_HELP_FILE} DESTINATION .)
install(FILES ${CMAKE_SOURCE_DIR}/resources/installer/custom-readme.txt DESTINATION custom RENAME README.txt)
foreach(optional ${MOH_PLUGIN_EXTRA_FILES})
    install(FILES ${optional} DESTINATION .)
endforeach()
# Each other language's files lie in languages/<code>/ as they lie in the folder's root; the
# installer puts the chosen language's in the root.
foreach(language ${MOH_RESOURCE_LANGUAGES})
    install(FILES ${DIST_DIR}/languages/${language}/mohrc.dll ${DIST_DIR}/languages/${language}/aboutn.ini
        ${MOH_HELP_FILE_${language}} DESTINATION languages/${language})
    install(FILES ${CMAKE_BINARY_DIR}/languages/${language}/custom-readme.txt
        DESTINATION languages/${language}/custom RENAME README.txt)
endforeach()

set(CPACK_PACKAGE_NAME "ovira-modem-on-hold")
set(CPACK_PACKAGE_VENDOR "${MOH_COMPANY_TEXT}")
set(CPACK_PACKAGE_VERSION "${MOH_VERSION_TEXT}")
set(CPACK_GENERATOR ZIP)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_PACKAGE_FILE_NAME "ovira-modem-on-hold-${MOH_VERSION_TEXT}")
include(CPack)

# Built with the rest: the staged folder, its ZIP and the installer, in build/package/.
set(PACKAGE_DIR ${CMAKE_BINARY_DIR}/package)
set(STAGE_DIR ${PACKAGE_DIR}/stage)
set(MOH_ZIP ${PACKAGE_DIR}/ovira-modem-on-hold-${MOH_VERSION_TEXT}.zip)
set(MOH_SETUP ${PACKAGE_DIR}/ovira-modem-on-hold-${MOH_VERSION_TEXT}-setup.exe)
set(MOH_SETUP_ICON ${CMAKE_SOURCE_DIR}/resources/icons/phone.ico)

set(optional_install "")
set(optional_uninstall "")
foreach(optional ${MOH_PLUGIN_EXTRA_FILES})
    get_filename_component(name ${optional} NAME)
    string(APPEND optional_install "    File \"\${STAGE}\\${name}\"\n")
    string(APPEND optional_uninstall "    Delete \"$INSTDIR\\${name}\"\n")
endforeach()
# Written through configure_file, which leaves a file alone when its content is the same, so
# that the package is rebuilt only when its list changes.
function(write_if_changed path content)
    file(WRITE ${path}.new "${content}")
    configure_file(${path}.new ${path} COPYONLY)
endfunction()
write_if_changed(${PACKAGE_DIR}/optional-files.nsh "${optional_install}")
write_if_changed(${PACKAGE_DIR}/optional-uninstall.nsh "${optional_uninstall}")
configure_file(${CMAKE_SOURCE_DIR}/resources/installer/moh.nsi.in ${PACKAGE_DIR}/moh.nsi @ONLY)

find_program(MAKENSIS makensis)
set(package_targets moh mohrc varnholtctln ${MOH_PACKAGE_DEPENDS})
add_custom_command(OUTPUT ${MOH_ZIP} ${MOH_SETUP}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${STAGE_DIR}
    COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix ${STAGE_DIR}
    COMMAND ${CMAKE_COMMAND} -E chdir ${STAGE_DIR} ${CMAKE_COMMAND} -E tar cf ${MOH_ZIP} --format=zip .
    COMMAND ${MAKENSIS} -V2 -INPUTCHARSET UTF8 -DSTAGE=${STAGE_DIR} -DOUTFILE=${MOH_SETUP} ${PACKAGE_DIR}/moh.nsi
    DEPENDS ${package_targets} ${PACKAGE_DIR}/moh.nsi ${PACKAGE_DIR}/optional-files.nsh
        ${MOH_PLUGIN_EXTRA_FILES} ${MOH_LANGUAGE_FILES} ${CMAKE_SOURCE_DIR}/resources/installer/custom-readme.txt
    COMMENT "Packaging the plug-in folder: ZIP and installer"
    VERBATIM)
add_custom_target(package_plugin ALL DEPENDS ${MOH_ZIP} ${MOH_SETUP})
