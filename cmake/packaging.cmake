# The plug-in folder as a host expects it, laid out by `cmake --install`, and built from it:
# a ZIP of that folder and a per-user Windows installer (NSIS), both named by the one version.
file(STRINGS ${CMAKE_SOURCE_DIR}/include/version.h version_lines REGEX "#define MOH_[A-Z_]+_TEXT ")
foreach(line ${version_lines})
    string(REGEX MATCH "#define (MOH_[A-Z_]+_TEXT) \"([^\"]*)\"" _ "${line}")
    set(${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
endforeach()

# What a host needs in the plug-in folder; more files join the list where they are built.
install(TARGETS moh mohrc varnholtctln RUNTIME DESTINATION .)
install(FILES ${DIST_DIR}/ovira.ini ${DIST_DIR}/params.ini ${DIST_DIR}/aboutn.ini DESTINATION .)
install(FILES ${CMAKE_SOURCE_DIR}/resources/installer/custom-readme.txt DESTINATION custom RENAME README.txt)
foreach(optional ${MOH_PLUGIN_EXTRA_FILES})
    install(FILES ${optional} DESTINATION .)
endforeach()
foreach(language ${MOH_RESOURCE_LANGUAGES})
    install(FILES ${DIST_DIR}/languages/${language}/mohrc.dll DESTINATION languages/${language})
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
# One section per resource module: English is the one in the folder's root, the others lie in
# languages/<code>/. Exactly one is installed, as mohrc.dll; /LANGUAGE=<code> picks it.
set(language_names_de "Deutsch")
set(language_ids_de 1031)
set(sections "SectionGroup /e \"$(LanguageGroup)\"\n    Section \"English\" SecLanguage_en\n        SetOutPath \"$INSTDIR\"\n        File \"/oname=mohrc.dll\" \"\${STAGE}\\mohrc.dll\"\n    SectionEnd\n")
set(radio "    !insertmacro RadioButton \${SecLanguage_en}\n")
set(choose "")
foreach(language ${MOH_RESOURCE_LANGUAGES})
    string(APPEND sections "    Section /o \"${language_names_${language}}\" SecLanguage_${language}\n        SetOutPath \"$INSTDIR\"\n        File \"/oname=mohrc.dll\" \"\${STAGE}\\languages\\${language}\\mohrc.dll\"\n    SectionEnd\n")
    string(APPEND radio "    !insertmacro RadioButton \${SecLanguage_${language}}\n")
    string(APPEND choose "    \${If} $1 == \"${language}\"\n        StrCpy $LANGUAGE ${language_ids_${language}}\n        !insertmacro UnselectSection \${SecLanguage_en}\n        !insertmacro SelectSection \${SecLanguage_${language}}\n        StrCpy $ChosenLanguage \${SecLanguage_${language}}\n    \${EndIf}\n")
endforeach()
string(APPEND sections "SectionGroupEnd\n\nVar ChosenLanguage\n\nFunction .onInit\n    StrCpy $ChosenLanguage \${SecLanguage_en}\n    \${GetParameters} $0\n    ClearErrors\n    \${GetOptions} $0 \"/LANGUAGE=\" $1\n${choose}FunctionEnd\n\n; Exactly one language: choosing one unchooses the others.\nFunction .onSelChange\n    !insertmacro StartRadioButtons $ChosenLanguage\n${radio}    !insertmacro EndRadioButtons\nFunctionEnd\n")
write_if_changed(${PACKAGE_DIR}/languages.nsh "${sections}")
configure_file(${CMAKE_SOURCE_DIR}/resources/installer/moh.nsi.in ${PACKAGE_DIR}/moh.nsi @ONLY)

find_program(MAKENSIS makensis)
set(package_targets moh mohrc varnholtctln ${MOH_PACKAGE_DEPENDS})
add_custom_command(OUTPUT ${MOH_ZIP} ${MOH_SETUP}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${STAGE_DIR}
    COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix ${STAGE_DIR}
    COMMAND ${CMAKE_COMMAND} -E chdir ${STAGE_DIR} ${CMAKE_COMMAND} -E tar cf ${MOH_ZIP} --format=zip .
    COMMAND ${MAKENSIS} -V2 -DSTAGE=${STAGE_DIR} -DOUTFILE=${MOH_SETUP} ${PACKAGE_DIR}/moh.nsi
    DEPENDS ${package_targets} ${PACKAGE_DIR}/moh.nsi ${PACKAGE_DIR}/optional-files.nsh
        ${PACKAGE_DIR}/languages.nsh ${MOH_PLUGIN_EXTRA_FILES} ${CMAKE_SOURCE_DIR}/resources/installer/custom-readme.txt
    COMMENT "Packaging the plug-in folder: ZIP and installer"
    VERBATIM)
add_custom_target(package_plugin ALL DEPENDS ${MOH_ZIP} ${MOH_SETUP})
