# Sanitizer builds: NORVANE_SANITIZE names the sanitizers every target of this
# build is compiled and linked with (the sanitizer runtimes must see the whole
# program, the shared vendor stand-ins and the adapter library included):
#   address,undefined   the asan preset
#   thread              the tsan preset
#   fuzzer-no-link,address,undefined   the fuzz preset (clang); the fuzz
#                       targets add -fsanitize=fuzzer at their own link
# Every finding stops the program at once (-fno-sanitize-recover=all), so a
# test run cannot pass over a report printed in its output.
set(NORVANE_SANITIZE "" CACHE STRING
    "Comma-separated -fsanitize= list for every target (empty: none)")

if(NORVANE_SANITIZE)
    if(MSVC)
        message(FATAL_ERROR "NORVANE_SANITIZE is for GCC and Clang")
    endif()
    set(NORVANE_SANITIZE_FLAGS
        -fsanitize=${NORVANE_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_options(${NORVANE_SANITIZE_FLAGS})
    add_link_options(-fsanitize=${NORVANE_SANITIZE})
    # A host program built against the installed package (tests/install) must
    # load the same runtime first, so it is given the same flags.
    list(JOIN NORVANE_SANITIZE_FLAGS " " NORVANE_SANITIZE_FLAGS_STRING)
endif()
