# The pictures the help topics of one folder show: each <img src="pictures/NAME"> names a
# picture of docs/pictures, which the help file carries as pictures/NAME.
#   help_pictures(<topic folder> <variable>) sets <variable> to the names, each once.
function(help_pictures folder variable)
    file(GLOB topics "${folder}/*.html")
    set(names "")
    foreach(topic ${topics})
        file(STRINGS "${topic}" lines REGEX "src=\"pictures/[^\"]+\"")
        foreach(line ${lines})
            string(REGEX MATCHALL "src=\"pictures/[^\"]+\"" found "${line}")
            foreach(match ${found})
                string(REGEX REPLACE "^src=\"pictures/([^\"]+)\"$" "\\1" name "${match}")
                list(APPEND names "${name}")
            endforeach()
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES names)
    set(${variable} "${names}" PARENT_SCOPE)
endfunction()
