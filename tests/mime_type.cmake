# The exercises' file type registers with the freedesktop MIME database as it
# is installed: *.zs is "application/x-zormia-exercise", "Ćwiczenie Zormia" in
# Polish.
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR}/packages)
file(COPY ${MIME_FILE} DESTINATION ${WORKDIR}/packages)
execute_process(COMMAND ${UPDATE_MIME_DATABASE} ${WORKDIR} RESULT_VARIABLE status
                ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "update-mime-database: ${status} ${err}")
endif()
file(READ ${WORKDIR}/globs2 globs)
if(NOT globs MATCHES "application/x-zormia-exercise:\\*\\.zs")
    message(FATAL_ERROR "*.zs is not registered:\n${globs}")
endif()
file(READ ${WORKDIR}/application/x-zormia-exercise.xml type)
if(NOT type MATCHES "<comment xml:lang=\"pl\">Ćwiczenie Zormia</comment>")
    message(FATAL_ERROR "no Polish name:\n${type}")
endif()
