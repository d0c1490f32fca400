# The installed package: the adapter library, the public tradeapi headers and
# a CMake package config, so a host writes
#
#   find_package(Norvane 3.0 REQUIRED)
#   target_link_libraries(host PRIVATE Norvane::Brelvox)
#
# The stand-in vendor libraries are installed beside the adapter (component
# VendorStandIn): the adapter is import-linked against them and looks for them
# in its own folder. A deployment on the broker's libraries leaves the
# component out and puts the broker's files there instead.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(NORVANE_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Norvane)

set_target_properties(norvane_brelvox PROPERTIES EXPORT_NAME Brelvox)
set_target_properties(norvane_tradeapi PROPERTIES EXPORT_NAME TradeApi)

install(TARGETS norvane_brelvox norvane_tradeapi
    EXPORT NorvaneTargets
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development
    FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT Development)

# Only what the loader needs: a host never links the vendor libraries itself.
install(TARGETS TapQuoteAPI iTapTradeAPI
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT VendorStandIn
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT VendorStandIn
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT VendorStandIn EXCLUDE_FROM_ALL)

install(EXPORT NorvaneTargets
    NAMESPACE Norvane::
    DESTINATION ${NORVANE_INSTALL_CMAKEDIR}
    COMPONENT Development)

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/NorvaneConfig.cmake.in
    ${CMAKE_CURRENT_BINARY_DIR}/NorvaneConfig.cmake
    INSTALL_DESTINATION ${NORVANE_INSTALL_CMAKEDIR})
# Same major version; the pointer size is checked too, so a 64-bit host never
# picks up the 32-bit package.
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/NorvaneConfigVersion.cmake
    VERSION ${PROJECT_VERSION}
    COMPATIBILITY SameMajorVersion)
install(FILES
    ${CMAKE_CURRENT_BINARY_DIR}/NorvaneConfig.cmake
    ${CMAKE_CURRENT_BINARY_DIR}/NorvaneConfigVersion.cmake
    DESTINATION ${NORVANE_INSTALL_CMAKEDIR}
    COMPONENT Development)
