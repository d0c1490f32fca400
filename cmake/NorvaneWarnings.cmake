# Warnings for every target of this project: norvane_warnings(<target>).
#
# NORVANE_WARNINGS_AS_ERRORS (the presets, and so CI and the scripts, turn it
# on) makes a warning in the project's own code fail the build, so one cannot
# slip in unseen among the lines of a long build. Only the project's targets
# get it: GoogleTest, Google Benchmark and RapidJSON are seen through system
# include folders, whose warnings the compiler does not report.
option(NORVANE_WARNINGS_AS_ERRORS "Treat warnings in the project's own code as errors" OFF)

function(norvane_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4)
        if(NORVANE_WARNINGS_AS_ERRORS)
            target_compile_options(${target} PRIVATE /WX)
        endif()
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra)
        if(NORVANE_WARNINGS_AS_ERRORS)
            target_compile_options(${target} PRIVATE -Werror)
        endif()
    endif()
endfunction()
