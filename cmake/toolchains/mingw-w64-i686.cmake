# Windows x86 (32-bit), the platform of the deliverable DLL. The machines this
# is built on cannot run 32-bit Windows programs, so no emulator is named and
# CI checks the DLL's export table instead of running tests.
set(NORVANE_MINGW_TRIPLE i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR x86)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
