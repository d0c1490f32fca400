# RapidJSON is installed from the distribution (rapidjson-dev) and used header-only.
# Its config names the whole system include folder; a cross build must not see the
# host's C headers there, so the targets get a folder holding only rapidjson/.
find_package(RapidJSON REQUIRED CONFIG)
find_path(NORVANE_RAPIDJSON_DIR rapidjson/rapidjson.h
    HINTS ${RAPIDJSON_INCLUDE_DIRS} /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(norvane_rapidjson_view ${CMAKE_BINARY_DIR}/deps/rapidjson-include)
file(MAKE_DIRECTORY ${norvane_rapidjson_view})
file(CREATE_LINK ${NORVANE_RAPIDJSON_DIR}/rapidjson ${norvane_rapidjson_view}/rapidjson SYMBOLIC)
add_library(norvane_rapidjson INTERFACE)
target_include_directories(norvane_rapidjson SYSTEM INTERFACE ${norvane_rapidjson_view})
