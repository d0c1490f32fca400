# Run by CTest (see CMakeLists.txt): install, inspect, build the host, run it.
cmake_minimum_required(VERSION 3.25)

set(prefix ${WORK_DIR}/prefix)
set(host_build ${WORK_DIR}/host)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

function(run step)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result ${run_options})
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${step} failed (${result}): ${ARGN}")
    endif()
endfunction()

run("install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} --config ${CONFIG})

# Only the public headers, and nothing internal anywhere in the package.
string(REPLACE "|" ";" expected "${EXPECTED_HEADERS}")
list(TRANSFORM expected PREPEND "include/")
file(GLOB_RECURSE installed RELATIVE ${prefix} ${prefix}/*.h ${prefix}/*.hpp ${prefix}/*.inl)
list(SORT expected)
list(SORT installed)
if(NOT installed STREQUAL expected)
    message(FATAL_ERROR "installed headers differ from the public ones:\n"
        "  installed: ${installed}\n  expected:  ${expected}")
endif()
file(GLOB_RECURSE static_libraries RELATIVE ${prefix} ${prefix}/*norvane_utils* ${prefix}/*core*)
if(static_libraries)
    message(FATAL_ERROR "internal libraries installed: ${static_libraries}")
endif()

set(toolchain_option "")
if(TOOLCHAIN)
    set(toolchain_option -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN})
endif()
set(sanitize_options "")
if(SANITIZE_FLAGS)
    # The package's libraries were built with a sanitizer, whose runtime the
    # program must load first: the host gets the build's compiler and flags.
    string(REPLACE "|" " " flags "${SANITIZE_FLAGS}")
    set(sanitize_options -DCMAKE_CXX_COMPILER=${COMPILER} "-DCMAKE_CXX_FLAGS=${flags}"
        "-DCMAKE_EXE_LINKER_FLAGS=${flags}")
endif()
run("host configure" ${CMAKE_COMMAND} -S ${HOST_SOURCE} -B ${host_build} -G ${GENERATOR}
    -DCMAKE_BUILD_TYPE=${CONFIG} -DCMAKE_PREFIX_PATH=${prefix} ${toolchain_option}
    ${sanitize_options})
run("host build" ${CMAKE_COMMAND} --build ${host_build} --config ${CONFIG})

# Windows finds the adapter DLL and its vendor DLLs in the current folder; on
# Linux the host's run path names the package's library folder.
string(REPLACE "|" ";" emulator "${EMULATOR}")
if(WINDOWS)
    set(run_folder ${prefix}/bin)
    set(host_program ${host_build}/norvane_host.exe)
else()
    set(run_folder ${WORK_DIR}/run)
    set(host_program ${host_build}/norvane_host)
    file(MAKE_DIRECTORY ${run_folder})
endif()
set(run_options WORKING_DIRECTORY ${run_folder})
run("host run" ${emulator} ${host_program})
