# Windows x64 with MinGW-w64; tests run under 64-bit Wine through
# scripts/wine-run.sh, with the Wine prefix inside the build folder.
set(NORVANE_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)

get_filename_component(norvane_source_dir ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${norvane_source_dir}/scripts/wine-run.sh ${CMAKE_BINARY_DIR}/wineprefix)
