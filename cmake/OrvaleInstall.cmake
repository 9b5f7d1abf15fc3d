# What `cmake --install` puts under the prefix: the shared library, its public
# headers (include/orvale/), the CMake package (find_package(OrvaleControl)
# giving OrvaleControl::OrvaleControl) and orvalecontrol.pc. The Designer
# plugin installs itself (src/designer). Included from the top CMakeLists.txt.
include(CMakePackageConfigHelpers)

set(ORVALE_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/OrvaleControl)

install(TARGETS OrvaleControl EXPORT OrvaleControlTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT development)
install(FILES ${ORVALE_PUBLIC_HEADERS}
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/orvale COMPONENT development)

install(EXPORT OrvaleControlTargets
  NAMESPACE OrvaleControl::
  DESTINATION ${ORVALE_CMAKE_DIR} COMPONENT development)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/OrvaleControlConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/OrvaleControlConfig.cmake
  INSTALL_DESTINATION ${ORVALE_CMAKE_DIR})
# 0.x versions promise nothing across minor versions, as the SOVERSION says.
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/OrvaleControlConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES
  ${CMAKE_CURRENT_BINARY_DIR}/OrvaleControlConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/OrvaleControlConfigVersion.cmake
  DESTINATION ${ORVALE_CMAKE_DIR} COMPONENT development)

# The .pc file names the prefix it is installed to, which `cmake --install
# --prefix` may choose anew, so it is written straight into place at install
# time (nothing in the build tree: installs into several prefixes at once
# must not share a file). Outside /usr the library is in no folder the loader
# searches, so the flags also record it in the program (-rpath): a host built
# with them runs from any prefix without LD_LIBRARY_PATH.
set(ORVALE_PC_PREFIX "@ORVALE_PC_PREFIX@") # kept for the second pass
set(ORVALE_PC_RPATH "@ORVALE_PC_RPATH@")
configure_file(${CMAKE_CURRENT_LIST_DIR}/orvalecontrol.pc.in ${CMAKE_CURRENT_BINARY_DIR}/orvalecontrol.pc.in @ONLY)
install(CODE "
  set(ORVALE_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
  set(ORVALE_PC_RPATH \" -Wl,-rpath,\\\${libdir}\")
  if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
    set(ORVALE_PC_RPATH \"\")
  endif()
  set(_pc \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/pkgconfig/orvalecontrol.pc\")
  message(STATUS \"Installing: \${_pc}\")
  configure_file(\"${CMAKE_CURRENT_BINARY_DIR}/orvalecontrol.pc.in\" \"\${_pc}\" @ONLY)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${_pc}\")
" COMPONENT development)
