# Runs lupdate, as the update_translations target does, on copies of the .ts
# files, and fails on a copy that changed or holds an unfinished message.
#   -DLUPDATE -DPROJECT_IN -DGENERATOR -DTS_DIR -DWORK
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${CMAKE_COMMAND}" "-DIN_FILE=${PROJECT_IN}"
                        "-DOUT_FILE=${WORK}/project.json" -P "${GENERATOR}"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "The lupdate project could not be made from ${PROJECT_IN}")
endif()

file(GLOB sources "${TS_DIR}/*.ts")
if(NOT sources)
    message(FATAL_ERROR "No .ts file in ${TS_DIR}")
endif()
set(copies "")
foreach(source ${sources})
    get_filename_component(name "${source}" NAME)
    file(COPY_FILE "${source}" "${WORK}/${name}")
    list(APPEND copies "${WORK}/${name}")
endforeach()
execute_process(COMMAND "${LUPDATE}" -project "${WORK}/project.json" -locations none -no-obsolete
                        -ts ${copies}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "lupdate failed")
endif()

set(faults "")
foreach(source ${sources})
    get_filename_component(name "${source}" NAME)
    file(READ "${WORK}/${name}" updated)
    string(REGEX MATCHALL "<source>[^<]*(<byte[^>]*>[^<]*)*</source>[ \n]*<translation type=\"unfinished\""
           unfinished "${updated}")
    foreach(message ${unfinished})
        string(REGEX REPLACE "[ \n]*<translation.*" "" message "${message}")
        string(APPEND faults "${name}: unfinished ${message}\n")
    endforeach()
    file(READ "${source}" original)
    if(NOT original STREQUAL updated)
        string(APPEND faults "${name} is not in step with the sources: "
                             "cmake --build build --target update_translations brings it\n")
    endif()
endforeach()
if(faults)
    message(FATAL_ERROR "${faults}")
endif()
