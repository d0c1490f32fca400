# Shared part of the two MinGW-w64 toolchains; the including file sets
# NORVANE_MINGW_TRIPLE (i686-w64-mingw32 or x86_64-w64-mingw32) first.
set(CMAKE_SYSTEM_NAME Windows)

# The -posix variants: the -win32 ones have no std::thread.
set(CMAKE_C_COMPILER ${NORVANE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${NORVANE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${NORVANE_MINGW_TRIPLE}-windres)

# Libraries and headers come from the MinGW sysroot only: the host's
# /usr/include would shadow the cross compiler's stdint.h. Package configs
# may still be read from the host (RapidJSON's names only its header folder,
# which cmake/RapidJSONHeaders.cmake narrows to rapidjson/ alone).
set(CMAKE_FIND_ROOT_PATH /usr/${NORVANE_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# The GCC runtime DLLs are not beside our programs on a Windows machine (nor
# in Wine's search path), and a program missing one exits 53 without a word:
# link the C and C++ runtimes and winpthread in.
set(norvane_static_runtime "-static-libgcc -static-libstdc++ -static")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${norvane_static_runtime}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${norvane_static_runtime}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${norvane_static_runtime}")
